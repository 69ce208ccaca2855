// The settings popup: close, and the sound and music switches, each showing its new state.
// Music switched on starts the menu's track from its beginning; switched off, it stops and its
// data is freed.
#include "data/game_data_manager.h"
#include "engine/widgets/button.h"
#include "menu/main_menu_scene.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup.h"

namespace {

const char* soundPicture(bool on) {
    return on ? "hub/btn_setting_sound_on.png" : "hub/btn_setting_sound_off.png";
}

const char* musicPicture(bool on) {
    return on ? "hub/btn_setting_music_on.png" : "hub/btn_setting_music_off.png";
}

}  // namespace

void MainMenuScene::showPausePopup() {
    GameDataManager* data = GameDataManager::GetInstance();
    Popup* shown = Popup::openInto(popup, this, 20);
    shown->setName("settingsPopup");
    const float u = layout.unit;
    const struct {
        const char* name;
        const char* picture;
        float x;
        std::function<void(engine::Button*)> onClick;
    } items[] = {
        {"closeButton", "hub/btn_setting_home.png", -4.f,
         [shown](engine::Button*) { shown->remove(); }},
        {"soundButton", soundPicture(data->soundOn), 0.f,
         [data](engine::Button* button) {
             data->toogleSoundStatus();
             button->loadTextureNormal(soundPicture(data->soundOn));
         }},
        {"musicButton", musicPicture(data->musicOn), 4.f,
         [data](engine::Button* button) {
             data->toogleMusicStatus();
             button->loadTextureNormal(musicPicture(data->musicOn));
             if (data->musicOn) {
                 restartBackgroundMusic();
             } else {
                 stopBackgroundMusic();
             }
         }},
    };
    for (const auto& item : items) {
        engine::Button* button = engine::Button::create(item.picture);
        if (button == nullptr) {
            continue;
        }
        // The click sounds by the switches as they were before the tap.
        button->addTouchEndedCallback([onClick = item.onClick](engine::Button* pressed) {
            playClickSound();
            onClick(pressed);
        });
        button->setName(item.name);
        scaleToWidth(button, 3.f * u);
        button->setPosition(layout.visibleSize.width / 2.f + item.x * u,
                            layout.visibleSize.height / 2.f);
        shown->addChild(button);
    }
}
