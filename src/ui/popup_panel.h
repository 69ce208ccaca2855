// The panels of the game's confirmations and information popups: how they spring open and shut,
// and the white labels and clicking buttons placed on them in the panel's own coordinates.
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

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

/// Springs a panel open from its current scale: to 1.2 (0.2 s), 0.9 (0.2 s) and 1.0 (0.1 s).
void springOpen(engine::Node* panel);
/// Springs a panel shut: to 0.9 (0.1 s), 1.2 (0.1 s) and 0.5 (0.2 s), then runs `then`. Its
/// buttons stop answering at once, so a second tap during the animation does nothing.
void springShut(engine::Node* panel, std::function<void()> then);
/// Disables every button in the subtree of `node`.
void disableButtons(engine::Node* node);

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
