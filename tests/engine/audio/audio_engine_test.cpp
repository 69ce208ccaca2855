/*
 * Drives the audio engine through both of its ways to play: a silent backend that records calls as
 * events, and a real mixer on SDL's dummy driver. Opening and closing the device switches between
 * the two. The fixture writes two short sound files, and the tests play and stop sounds and set
 * volumes on one shared engine. On the silent backend they read the recorded events back; with a
 * device open there is no recording, so they go by return values and the playing state.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/recording_audio_backend.h"
#include "engine/base/clock.h"
#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/headless_env.h"

using engine::AudioEngine;
using engine::AudioEvent;

namespace {

class AudioEngineTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up has to run first, since the files go into its writableDir_.
        clickPath_ = writeToneWav(writableDir_ + "click.wav", 0.05);
        musicPath_ = writeToneWav(writableDir_ + "theme.wav", 0.2);
    }
    void TearDown() override {
        // The engine is shared, so a device left open would reach the next test. Closing must also
        // be harmless when no device is open, because the silent tests end here too.
        audio()->closeDevice();
        unsetenv("SDL_AUDIODRIVER");
        EngineTest::TearDown();
    }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }
    // Null while a real device is open, so tests of the silent backend assert on it before they
    // use it.
    static engine::RecordingAudioBackend* recording() { return audio()->getRecording(); }
    std::string clickPath_;
    std::string musicPath_;
};

TEST_F(AudioEngineTest, RecordsEachEffectWithItsParametersAndClockTime) {
    ASSERT_NE(recording(), nullptr) << "tests run on the silent backend by default";
    const unsigned first = audio()->playEffect(clickPath_, false, 1.5f, -0.5f, 0.25f);
    // Moves the engine's clock without waiting, so the two plays are exactly 2 s apart in the
    // record.
    engine::Clock::advance(2.0);
    const unsigned second = audio()->playEffect(clickPath_, true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);

    const auto plays = recording()->eventsOfKind(AudioEvent::Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, clickPath_);
    EXPECT_EQ(plays[0].id, first);
    EXPECT_FALSE(plays[0].params.loop);
    EXPECT_FLOAT_EQ(plays[0].params.pitch, 1.5f);
    EXPECT_FLOAT_EQ(plays[0].params.pan, -0.5f);
    EXPECT_FLOAT_EQ(plays[0].params.gain, 0.25f);
    EXPECT_TRUE(plays[1].params.loop);
    EXPECT_DOUBLE_EQ(plays[1].time - plays[0].time, 2.0);

    audio()->stopEffect(second);
    const auto stops = recording()->eventsOfKind(AudioEvent::Kind::StopEffect);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, second);
}

TEST_F(AudioEngineTest, MissingFileDoesNotPlayAndIsMarkedInTheRecord) {
    EXPECT_EQ(audio()->playEffect("sounds/no_such_sound.mp3"), 0u);
    audio()->playBackgroundMusic("sounds/no_such_track.mp3", true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    for (const AudioEvent& event : recording()->events()) {
        // Events without a path name no file, so there is nothing to check in them.
        if (!event.path.empty()) {
            EXPECT_FALSE(event.fileFound) << event.path;
        }
    }
}

TEST_F(AudioEngineTest, OneBackgroundTrackAtATime) {
    audio()->playBackgroundMusic(musicPath_, true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->playBackgroundMusic(clickPath_, false);
    // Starting a second track replaces the first without a stop call. That replacement is not
    // recorded as StopMusic, which is why just one such event is expected below.
    EXPECT_EQ(recording()->currentMusic(), clickPath_);
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(recording()->currentMusic().empty());
    const auto stops = recording()->eventsOfKind(AudioEvent::Kind::StopMusic);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].releaseData);
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs its own row: it compares false with both bounds, so a clamp made of comparisons
    // alone could hand it back. The engine has to turn it into 0.
    const struct {
        float requested;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {3.f, 1.f}, {nan, 0.f}};
    for (const auto& c : cases) {
        audio()->setEffectsVolume(c.requested);
        audio()->setBackgroundMusicVolume(c.requested);
        EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), c.kept) << c.requested;
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.kept) << c.requested;
    }
}

TEST_F(AudioEngineTest, NoAudioDeviceFallsBackToSilenceAndTheGameGoesOn) {
    // SDL picks its audio driver from this variable, and an unknown name makes opening fail. The
    // engine must then keep a recording backend that still gives out ids and tracks the music.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio()->openDevice());
    EXPECT_FALSE(audio()->hasDevice());
    ASSERT_NE(recording(), nullptr);
    EXPECT_NE(audio()->playEffect(clickPath_), 0u);
    audio()->playBackgroundMusic(musicPath_, true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, RealDevicePlaysEffectsAndMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a real mixer without sound hardware
    ASSERT_TRUE(audio()->openDevice());
    EXPECT_EQ(recording(), nullptr);
    audio()->preload(clickPath_);
    EXPECT_NE(audio()->playEffect(clickPath_, true, 2.f, 1.f, 0.5f), 0u);
    EXPECT_NE(audio()->playEffect(clickPath_, false, 0.5f), 0u);
    EXPECT_EQ(audio()->playEffect(writableDir_ + "missing.wav"), 0u);
    audio()->playBackgroundMusic(musicPath_, true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // From here the checks cover the way back: music stopped, effects stopped, device closed, and
    // the recording backend in place again.
    audio()->stopBackgroundMusic(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->stopAllEffects();
    audio()->closeDevice();
    EXPECT_NE(recording(), nullptr);
}

TEST_F(AudioEngineTest, TheGamesMp3SoundsDecodeOnTheRealMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio()->openDevice());
    for (const char* effect : {"sounds/sdf_drop.mp3", "sounds/sdf_diamond_double.mp3",
                               "sounds/sdf_menu_click.mp3", "sounds/diamond_claim.mp3"}) {
        EXPECT_NE(audio()->playEffect(effect, false, 1.25f, -0.3f, 0.8f), 0u) << effect;
    }
    // The second track starts while the first is still playing, so this also covers replacing
    // music on the real mixer.
    for (const char* track : {"sounds/TownTheme.mp3", "sounds/build_tower_background.mp3"}) {
        audio()->playBackgroundMusic(track, true);
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << track;
    }
    audio()->stopBackgroundMusic(true);
}

}  // namespace
