/*
 * Passes sounds to the audio engine behind the player's two switches, which are read from
 * GameDataManager at each start, so a change takes effect with the next sound. Button clicks go
 * through playEffect() as well, so one check covers them.
 */
#include "ui/click_sound.h"

#include <utility>

#include "data/game_data_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/widgets/button.h"

namespace {
const char* const kClickSound = "sounds/sdf_menu_click.mp3";
const char* const kBackgroundTrack = "sounds/build_tower_background.mp3";
}  // namespace

void playClickSound() {
    playEffect(kClickSound);
}

void playEffect(const std::string& path) {
    if (GameDataManager::GetInstance()->soundOn) {
        engine::AudioEngine::getInstance()->playEffect(path, false, 1.f, 0.f, 1.f);
    }
}

void restartBackgroundMusic() {
    if (GameDataManager::GetInstance()->musicOn) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(kBackgroundTrack, true);
    }
}

// Ignores musicOn, so it also works after the switch has gone off.
void stopBackgroundMusic() {
    engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
}

engine::Button* createClickButton(const std::string& picture, std::function<void()> onClick) {
    engine::Button* button = engine::Button::create(picture);
    if (button != nullptr) {
        // The callback owns onClick for as long as the button keeps it; with an empty one the
        // button just clicks.
        button->addTouchEndedCallback([onClick = std::move(onClick)](engine::Button*) {
            playClickSound();
            if (onClick) {
                onClick();
            }
        });
    }
    return button;
}
