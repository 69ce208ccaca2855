/*
 * Plays effects and music through SDL_mixer. playEffect takes a chunk from the cache, or a
 * resampled copy for another pitch, starts it on a free channel and notes the id and gain in that
 * channel's slots, where stopEffect and the volume code find them. Chunks and music are cached by
 * path and owned here until unloadEffect, stopMusic with releaseData or the destructor frees them.
 * The device must be open for as long as the object lives, which is why open alone creates it and
 * the destructor closes it last.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/pitch_resampler.h"
#include "engine/storage/file_utils.h"

namespace engine {
namespace {

constexpr int kMixingChannels = 32;
constexpr int kPitchSteps = 100;  // pitched copies are cached per hundredth of a unit

int mixerVolume(float volume) {
    // Half volume gives 64 of SDL_mixer's 128. The clamp also matters because Mix_Volume takes a
    // negative value as a query and changes nothing.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

std::string fullPath(const std::string& path) {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        // Undoes the steps above in reverse order, so a failed open leaves nothing initialised by
        // this call.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was requested. Chunks are converted to its format on
    // loading, so the resampler needs the actual channel count and sample type.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixingChannels);
    return std::unique_ptr<SdlMixerAudioBackend>(
        new SdlMixerAudioBackend(channels, format == AUDIO_S16SYS));
}

// Both vectors have one slot per mixing channel, indexed by channel number.
SdlMixerAudioBackend::SdlMixerAudioBackend(int channels, bool resamplable)
    : outputChannels_(channels),
      resamplable_(resamplable),
      channelEffectIds_(kMixingChannels, 0),
      channelGains_(kMixingChannels, 1.f) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops before anything it reads is freed, and chunks and music go before the device
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, pitched] : pitchedChunks_) {
        // Frees only the chunk record: Mix_QuickLoad_RAW leaves the samples to their owner, here
        // the vector in the map.
        Mix_FreeChunk(pitched.chunk);
    }
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [path, music] : music_) {
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::loadChunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath(path).c_str());
    // Failed loads are not cached, so the next request tries the file again.
    if (chunk != nullptr) {
        chunks_.emplace(path, chunk);
    }
    return chunk;
}

Mix_Chunk* SdlMixerAudioBackend::chunkForPitch(const std::string& path, float pitch) {
    Mix_Chunk* original = loadChunk(path);
    // Rounding limits the copies kept per sound: pitch 1.234 becomes step 123 and plays at 1.23,
    // while 1.004 becomes 100, the original. Clamped pitches give steps from 25 to 400.
    const int step = static_cast<int>(std::lround(effectivePitch(pitch) * kPitchSteps));
    // When the samples cannot be resampled, the sound plays at its normal pitch rather than not at
    // all.
    if (original == nullptr || step == kPitchSteps || !resamplable_ || outputChannels_ <= 0) {
        return original;
    }
    const auto key = std::make_pair(path, step);
    auto found = pitchedChunks_.find(key);
    if (found != pitchedChunks_.end()) {
        return found->second.chunk;
    }
    // alen counts bytes: in 16-bit stereo a frame takes 4, so 4000 bytes are 1000 frames.
    const std::size_t frames = original->alen / (sizeof(int16_t) * outputChannels_);
    PitchedChunk pitched;
    // Uses the rounded step, not the requested pitch, so a cached copy does not depend on which
    // request came first.
    pitched.samples = resampleForPitch(reinterpret_cast<const int16_t*>(original->abuf), frames,
                                       outputChannels_, static_cast<float>(step) / kPitchSteps);
    // A sound of very few frames can shrink to nothing at a high pitch; the original plays
    // instead.
    if (pitched.samples.empty()) {
        return original;
    }
    pitched.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                          static_cast<Uint32>(pitched.samples.size() * sizeof(int16_t)));
    if (pitched.chunk == nullptr) {
        return original;
    }
    // The vector's buffer does not move when the record moves into the map.
    return pitchedChunks_.emplace(key, std::move(pitched)).first->second.chunk;
}

bool SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    return loadChunk(path) != nullptr;
}

bool SdlMixerAudioBackend::playEffect(unsigned id, const std::string& path,
                                      const EffectParams& params) {
    Mix_Chunk* chunk = chunkForPitch(path, params.pitch);
    if (chunk == nullptr) {
        return false;
    }
    // The first -1 asks for any free channel; as the loop count, -1 repeats without end and 0
    // plays once.
    const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0 || channel >= kMixingChannels) {
        return false;  // every channel busy
    }
    channelEffectIds_[channel] = id;
    // NaN becomes silence here because the clamp in mixerVolume would let it through.
    channelGains_[channel] = std::isnan(params.gain) ? 0.f : params.gain;
    applyChannelVolume(channel);
    const float pan = std::isnan(params.pan) ? 0.f : std::clamp(params.pan, -1.f, 1.f);
    // Only the side away from the pan is lowered: 0.5 gives left 128 and right 255, and -1 gives
    // left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + pan)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the effect from a reused channel
    return true;
}

void SdlMixerAudioBackend::applyChannelVolume(int channel) {
    // The product is clamped, not the gain: a gain of 2 at effects volume 0.5 plays at full
    // volume.
    Mix_Volume(channel, mixerVolume(channelGains_[channel] * effectsVolume_));
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    for (int channel = 0; channel < kMixingChannels; ++channel) {
        // Slots keep their id after an effect has ended, so Mix_Playing skips channels that are
        // already quiet.
        if (channelEffectIds_[channel] == id && Mix_Playing(channel) != 0) {
            Mix_HaltChannel(channel);
        }
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    // Keys pair the path with a pitch step, so every pitched copy of the sound is found by the
    // path alone.
    for (auto it = pitchedChunks_.begin(); it != pitchedChunks_.end();) {
        if (it->first.first == path) {
            Mix_FreeChunk(it->second.chunk);  // halts the channels that play it
            // Erasing destroys the samples, so it must come after the chunk is freed and its
            // channels halted.
            it = pitchedChunks_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = chunks_.find(path);
    if (found != chunks_.end()) {
        Mix_FreeChunk(found->second);
        chunks_.erase(found);
    }
}

int SdlMixerAudioBackend::playingEffectCount() const {
    return Mix_Playing(-1);
}

Mix_Music* SdlMixerAudioBackend::loadMusic(const std::string& path) {
    auto found = music_.find(path);
    if (found != music_.end()) {
        return found->second;
    }
    Mix_Music* music = Mix_LoadMUS(fullPath(path).c_str());
    if (music != nullptr) {
        music_.emplace(path, music);
    }
    return music;
}

bool SdlMixerAudioBackend::preloadMusic(const std::string& path) {
    return loadMusic(path) != nullptr;
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    // The old track stops before the new one loads, so a failure leaves silence and no current
    // track.
    Mix_HaltMusic();
    currentMusic_.clear();
    Mix_Music* music = loadMusic(path);
    if (music == nullptr || Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        return false;
    }
    currentMusic_ = path;
    return true;
}

void SdlMixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    // Releases only the current track; others that were preloaded stay cached. After an earlier
    // stop the name is empty and nothing is released.
    if (releaseData && !currentMusic_.empty()) {
        auto found = music_.find(currentMusic_);
        if (found != music_.end()) {
            Mix_FreeMusic(found->second);
            music_.erase(found);
        }
    }
    currentMusic_.clear();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Reapplied to every channel so that effects already sounding follow at once, each with its
    // own gain.
    for (int channel = 0; channel < kMixingChannels; ++channel) {
        applyChannelVolume(channel);
    }
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
