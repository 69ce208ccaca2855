/*
 * Builds the pause row from a small table and answers its four buttons. Sound and music flip the
 * stored setting and then swap their picture to match, while the popup stays open. Back and home
 * both go through close(), which removes the popup before it tells the round, so on home the round
 * hears onClosed first and onHome second.
 */
#include "stacking/pause_popup.h"

#include <string>
#include <utility>

#include "data/game_data_manager.h"
#include "engine/widgets/button.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"

namespace {
std::string soundPicture(bool on) {
    return on ? "hub/btn_setting_sound_on.png" : "hub/btn_setting_sound_off.png";
}

std::string musicPicture(bool on) {
    return on ? "hub/btn_setting_music_on.png" : "hub/btn_setting_music_off.png";
}
}  // namespace

PausePopup* PausePopup::open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                             Callbacks callbacks) {
    auto* popup = static_cast<PausePopup*>(placePopupLayer(engine::create<PausePopup>(), scene));
    // When the layer could not be placed nothing is built, and the callbacks are not kept.
    if (popup == nullptr) {
        return nullptr;
    }
    popup->callbacks_ = std::move(callbacks);
    popup->build(unit, visibleSize);
    return popup;
}

void PausePopup::build(float unit, const engine::Size& visibleSize) {
    GameDataManager* data = GameDataManager::GetInstance();
    struct Item {
        const char* name;
        std::string picture;
        // Distance of the button's centre from the middle of the screen, in units. With buttons 3
        // units wide, home covers -7 to -4 and sound -3.5 to -0.5.
        float xUnits;
        std::function<void()> onClick;
    };
    const Item items[] = {
        {"homeButton", "hub/btn_setting_home.png", -5.5f,
         [this] {
             // Copied to a local because close() may destroy the popup, and callbacks_ with it,
             // before onHome is called.
             std::function<void()> onHome = callbacks_.onHome;
             close();
             onHome();
         }},
        {"soundButton", soundPicture(data->soundOn), -2.f, [this] { switchSound(); }},
        {"musicButton", musicPicture(data->musicOn), 2.f, [this] { switchMusic(); }},
        {"backButton", "hub/btn_setting_back.png", 5.5f, [this] { close(); }},
    };
    for (const Item& item : items) {
        engine::Button* button = createClickButton(item.picture, item.onClick);
        if (button == nullptr) {
            // A button without its picture is left out, and the rest of the row keeps its places.
            continue;
        }
        button->setName(item.name);
        scaleToWidth(button, 3.f * unit);
        button->setPosition(visibleSize.width / 2.f + item.xUnits * unit, visibleSize.height / 2.f);
        addChild(button);
    }
}

void PausePopup::switchSound() {
    GameDataManager* data = GameDataManager::GetInstance();
    data->toogleSoundStatus();
    // Looked up by the name build() gave it; the lookup finds nothing if the button was left out,
    // and the setting is switched all the same.
    if (auto* button = static_cast<engine::Button*>(getChildByName("soundButton"))) {
        button->loadTextureNormal(soundPicture(data->soundOn));
    }
}

void PausePopup::switchMusic() {
    GameDataManager* data = GameDataManager::GetInstance();
    data->toogleMusicStatus();
    if (auto* button = static_cast<engine::Button*>(getChildByName("musicButton"))) {
        button->loadTextureNormal(musicPicture(data->musicOn));
    }
    // The flag is read after the switch, so it holds the new setting and the music follows it at
    // once.
    if (data->musicOn) {
        restartBackgroundMusic();
    } else {
        stopBackgroundMusic();
    }
}

void PausePopup::close() {
    // The popup may go with its parent's last reference: nothing of it is touched afterwards.
    std::function<void()> onClosed = std::move(callbacks_.onClosed);
    removeAllChildrenWithCleanup(true);
    removeFromParent();
    if (onClosed) {
        onClosed();
    }
}
