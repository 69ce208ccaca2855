/*
 * Builds a button whose own enabled flag is the guard against a second press.
 */
#include "stacking/one_shot_button.h"

#include <utility>

#include "engine/widgets/button.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

engine::Button* addOneShotButton(engine::Node* panel, const std::string& picture,
                                 const std::string& name, float height, const engine::Vec2& at,
                                 std::function<void()> onPress) {
    engine::Button* button = engine::Button::create(picture);
    // Checked before the panel is touched, so a missing picture leaves the panel unchanged.
    if (button == nullptr) {
        return nullptr;
    }
    button->addTouchEndedCallback([onPress = std::move(onPress)](engine::Button* pressed) {
        if (!pressed->isEnabled()) {
            return;
        }
        // Disabled before the action runs, so another touch that arrives meanwhile stops at the
        // check above. The button is not used after onPress, which may take the popup down.
        pressed->setEnabled(false);
        playClickSound();
        onPress();
    });
    button->setName(name);
    scaleToHeight(button, height);
    button->setPosition(at);
    panel->addChild(button);
    return button;
}
