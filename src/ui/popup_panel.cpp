/*
 * Creates labels and buttons and adds them to a panel as children. Each helper returns the new
 * node for further changes, or null with nothing added when creation fails, so callers must check
 * before using it.
 */
#include "ui/popup_panel.h"

#include <utility>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

engine::Label* addPanelLabel(engine::Node* panel, const std::string& text, float fontSize,
                             const engine::Vec2& at, float maxLineWidth, bool centred) {
    // `centred` only aligns the lines within the label; `at` places the label the same way in both
    // cases.
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, fontSize, maxLineWidth,
        centred ? engine::TextHAlignment::Center : engine::TextHAlignment::Left);
    if (label != nullptr) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->setPosition(at);
        panel->addChild(label);
    }
    return label;
}

engine::Button* addPanelButton(engine::Node* panel, const char* picture, const char* name,
                               PanelFit fit, float size, const engine::Vec2& at,
                               std::function<void()> onClick) {
    engine::Button* button = createClickButton(picture, std::move(onClick));
    if (button == nullptr) {
        return nullptr;
    }
    button->setName(name);
    // A 100 x 50 button with size 25 ends up 50 x 25 when fitted by height and 25 x 12.5 by width.
    if (fit == PanelFit::height) {
        scaleToHeight(button, size);
    } else {
        scaleToWidth(button, size);
    }
    button->setPosition(at);
    panel->addChild(button);
    return button;
}
