// Sound effects and one background track. The game calls the singleton; what actually makes the
// sound is a backend chosen in openDevice(): SDL_mixer when an audio device opens, else the silent
// recording backend, which is also the default so that headless runs and tests never need a device.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend;

class AudioEngine {
  public:
    static AudioEngine* getInstance();

    /// Tries the real sound device; without one the silent backend stays. True when sound is real.
    bool openDevice();
    /// Back to the silent backend (closing any device); volumes are kept.
    void closeDevice();
    /// True while a real device plays the sound.
    bool hasDevice() const { return recording_ == nullptr; }
    /// The silent backend's record; none while a real device is in use.
    RecordingAudioBackend* getRecording() const { return recording_; }

    /// Loads an effect so that its first play does not stall.
    void preload(const std::string& path);
    /// Loads a background track ahead of its first play.
    void preloadBackgroundMusic(const std::string& path);
    /// Plays an effect; returns its id, 0 when it cannot play (missing or broken file).
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    /// Frees a loaded effect.
    void unloadEffect(const std::string& path);

    /// Plays `path` as the one background track, replacing the current one.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// Stops the background track; with `releaseData` its data is freed too.
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;

    /// Volumes from 0 (silent) to 1 (full); values outside are clamped.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    /// Stops every sound, restores full volumes and forgets the silent backend's record.
    void reset();

  private:
    AudioEngine();
    void useBackend(std::unique_ptr<AudioBackend> backend, RecordingAudioBackend* recording);

    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    unsigned nextEffectId_ = 1;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
};

}  // namespace engine
