/*
 * Checks that one-shot effects, the looping background track and click buttons reach the audio
 * engine only when the player's settings allow it. A test sets the sound or music flag on the
 * GameDataManager singleton, calls the helper under test and reads back what the recording backend
 * logged. The log grows through a test, so a test clears it before a step whose events it wants to
 * count alone.
 */
#include "ui/click_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "tests/support/game_scene_test.h"

namespace {

using engine::AudioEvent;
using engine::Vec2;

class ClickSoundTest : public stackvale::test::GameSceneTest {
  protected:
    engine::RecordingAudioBackend* recording() {
        return engine::AudioEngine::getInstance()->getRecording();
    }
    // Lists the logged effects by path and checks on the way that each one played once through,
    // centred, at normal pitch and full gain, so callers need to compare only paths.
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> paths;
        for (const AudioEvent& e : recording()->eventsOfKind(AudioEvent::Kind::PlayEffect)) {
            EXPECT_FALSE(e.params.loop);
            EXPECT_EQ(e.params.pitch, 1.f);
            EXPECT_EQ(e.params.pan, 0.f);
            EXPECT_EQ(e.params.gain, 1.f);
            paths.push_back(e.path);
        }
        return paths;
    }
    GameDataManager* data() { return GameDataManager::GetInstance(); }
};

TEST_F(ClickSoundTest, EffectsPlayOnceAndOnlyWithSoundOn) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        // Without this the two plays of the first pass would still be in the log during the silent
        // pass.
        recording()->clear();
        data()->soundOn = soundOn;
        playClickSound();
        playEffect("sounds/diamond_claim.mp3");
        const std::vector<std::string> expected =
            soundOn
                ? std::vector<std::string>{"sounds/sdf_menu_click.mp3", "sounds/diamond_claim.mp3"}
                : std::vector<std::string>{};
        EXPECT_EQ(effectsPlayed(), expected);
        for (const AudioEvent& e : recording()->eventsOfKind(AudioEvent::Kind::PlayEffect)) {
            EXPECT_TRUE(e.fileFound) << e.path;
        }
    }
}

TEST_F(ClickSoundTest, TheBackgroundTrackRestartsOnlyWithMusicOnAndStopsReleasingIt) {
    data()->musicOn = false;
    // With music off a restart must not even log a stop.
    restartBackgroundMusic();
    EXPECT_TRUE(recording()->events().empty());

    data()->musicOn = true;
    engine::AudioEngine::getInstance()->playBackgroundMusic("sounds/build_tower_background.mp3",
                                                            true);
    // Drops the start made just above, so the log holds only what the restart itself does.
    recording()->clear();
    restartBackgroundMusic();
    // Stopped first, so the track starts again from its beginning.
    const std::vector<AudioEvent>& restart = recording()->events();
    ASSERT_EQ(restart.size(), 2u);
    EXPECT_EQ(restart[0].kind, AudioEvent::Kind::StopMusic);
    EXPECT_EQ(restart[1].kind, AudioEvent::Kind::PlayMusic);
    EXPECT_EQ(restart[1].path, "sounds/build_tower_background.mp3");
    EXPECT_TRUE(restart[1].params.loop);
    EXPECT_TRUE(restart[1].fileFound);

    stopBackgroundMusic();
    const std::vector<AudioEvent> stops = recording()->eventsOfKind(AudioEvent::Kind::StopMusic);
    // The log was not cleared after the restart, so index 0 is the restart's stop and index 1 the
    // one made here.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_TRUE(stops[1].releaseData);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(ClickSoundTest, AClickButtonClicksThenActsWhenATouchEndsOnIt) {
    // Filled from inside the press callback: a click played after the action instead of before it
    // would leave this empty.
    std::vector<std::string> heardBeforeActing;
    int presses = 0;
    engine::Button* button = createClickButton("hub/btn_close.png", [&] {
        ++presses;
        heardBeforeActing = effectsPlayed();
    });
    ASSERT_NE(button, nullptr);
    button->setPosition(540.f, 960.f);
    scene_->addChild(button);
    const Vec2 on(540.f, 960.f);
    const Vec2 off(540.f, 1500.f);

    const int finger = driver_.touchDown(on);
    EXPECT_EQ(presses, 0) << "nothing happens until the touch ends";
    EXPECT_TRUE(effectsPlayed().empty());
    driver_.touchUp(finger, on);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(heardBeforeActing, std::vector<std::string>{"sounds/sdf_menu_click.mp3"});

    driver_.drag(on, off, 3);  // ends off the button
    EXPECT_EQ(presses, 1);
    // Still the one click of the earlier tap; a touch that leaves the button neither acts nor
    // sounds.
    EXPECT_EQ(effectsPlayed().size(), 1u);

    data()->soundOn = false;
    driver_.tap(on);
    EXPECT_EQ(presses, 2) << "a silent button still works";
    EXPECT_EQ(effectsPlayed().size(), 1u);
}

}  // namespace
