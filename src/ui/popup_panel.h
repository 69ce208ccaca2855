// The panels of the game's confirmations and information popups: the white labels and clicking
// buttons placed on them in the panel's own coordinates (how they spring open and shut is in
// ui/popup_animations.h).
//
//   panel->setScale(0.1f);
//   springOpen(panel);
//   addPanelLabel(panel, "NOT ENOUGHT", 8.f, {8.f * u, 10.5f * u});
//   addPanelButton(panel, "btn_theme_popup_ok.png", "okButton", PanelFit::height, 2.f * u,
//                  {8.f * u, 2.f * u}, [panel] { springShut(panel, ...); });
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "ui/popup_animations.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

/// A white label in the game's font on `panel`, centred at `at`; lines wrap at `maxLineWidth`
/// (0: no wrapping). Null when the font cannot be opened.
engine::Label* addPanelLabel(engine::Node* panel, const std::string& text, float fontSize,
                             const engine::Vec2& at, float maxLineWidth = 0.f,
                             bool centred = false);

/// Which side of a button its size fits.
enum class PanelFit { height, width };
/// A clicking button named `name` on `panel`, `size` points high or wide, centred at `at`;
/// null when the picture cannot be loaded.
engine::Button* addPanelButton(engine::Node* panel, const char* picture, const char* name,
                               PanelFit fit, float size, const engine::Vec2& at,
                               std::function<void()> onClick);
