// The audible backend on SDL_mixer: effects as decoded chunks on mixing channels (pitch by
// resampling the chunk, pan by channel panning, gain by channel volume) and the background track
// as streamed music. MP3 and WAV files both load.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

#include <SDL_mixer.h>

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
  public:
    /// Opens the default audio device; none when there is no device to open.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool preloadEffect(const std::string& path) override;
    bool preloadMusic(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;
    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;

    /// How many effects are sounding now.
    int playingEffectCount() const;

  private:
    /// A resampled copy of a chunk; the chunk points into `samples`.
    struct PitchedChunk {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    SdlMixerAudioBackend(int channels, bool resamplable);
    Mix_Chunk* loadChunk(const std::string& path);
    Mix_Chunk* chunkForPitch(const std::string& path, float pitch);
    Mix_Music* loadMusic(const std::string& path);
    void applyChannelVolume(int channel);

    int outputChannels_;
    bool resamplable_;  // the device takes 16-bit samples, which the pitch resampler writes
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, PitchedChunk> pitchedChunks_;
    std::map<std::string, Mix_Music*> music_;
    std::string currentMusic_;
    std::vector<unsigned> channelEffectIds_;
    std::vector<float> channelGains_;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
