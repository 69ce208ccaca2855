// What the audio engine asks of a sound system. One backend is in use at a time: SDL_mixer when
// an audio device opens, otherwise the silent recording backend. Paths are asset paths, resolved
// by the backend through FileUtils. Effect ids are chosen by the engine (0 is never used).
#pragma once

#include <string>

namespace engine {

/// How one effect is played.
struct EffectParams {
    bool loop = false;
    float pitch = 1.f;  ///< playback speed: 2 is an octave up and half as long
    float pan = 0.f;    ///< -1 left, 0 centre, 1 right
    float gain = 1.f;   ///< 0..1, multiplied by the effects volume
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Loads an effect ahead of its first play; false when the file cannot be decoded.
    virtual bool preloadEffect(const std::string& path) = 0;
    /// Loads a background track ahead of its first play.
    virtual bool preloadMusic(const std::string& path) = 0;
    /// Starts an effect under the given id; false when it cannot play.
    virtual bool playEffect(unsigned id, const std::string& path, const EffectParams& params) = 0;
    /// Stops one effect; unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    /// Frees a loaded effect (stopping its plays).
    virtual void unloadEffect(const std::string& path) = 0;

    /// Replaces whatever background track is playing.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    /// Stops the track; with `releaseData` its loaded data is freed too.
    virtual void stopMusic(bool releaseData) = 0;
    virtual bool isMusicPlaying() const = 0;

    /// Volumes 0..1; the effects volume applies to playing effects at once.
    virtual void setEffectsVolume(float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
