// The silent backend: plays nothing and records every request with the engine clock's time, so
// that tests can check what played, how and when. Also the fallback when no audio device opens.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// One request the audio engine made.
struct AudioEvent {
    enum class Kind {
        PreloadEffect,
        PreloadMusic,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        UnloadEffect,
        PlayMusic,
        StopMusic,
        EffectsVolume,
        MusicVolume
    };
    Kind kind = Kind::PlayEffect;
    std::string path;          ///< asset path as the game gave it (empty when not about a file)
    unsigned id = 0;           ///< effect id for PlayEffect and StopEffect
    EffectParams params;       ///< PlayEffect; PlayMusic uses params.loop
    bool releaseData = false;  ///< StopMusic
    float volume = 0.f;        ///< the volume kinds
    bool fileFound = true;     ///< whether the asset exists
    double time = 0.0;         ///< Clock::now() when requested
};

class RecordingAudioBackend : public AudioBackend {
  public:
    bool preloadEffect(const std::string& path) override;
    bool preloadMusic(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;

    /// Every request since the last clear, oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    /// The requests of one kind, oldest first.
    std::vector<AudioEvent> eventsOfKind(AudioEvent::Kind kind) const;
    /// The path of the background track playing now; empty when none.
    const std::string& currentMusic() const { return currentMusic_; }
    /// Forgets the record and the playing track.
    void clear();

  private:
    AudioEvent& record(AudioEvent::Kind kind, const std::string& path);

    std::vector<AudioEvent> events_;
    std::string currentMusic_;
    bool musicPlaying_ = false;
};

}  // namespace engine
