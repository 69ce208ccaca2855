/*
 * Forwards sound requests to one current backend: a recording one from construction on, or the
 * SDL_mixer one while a device is open. Every swap goes through useBackend, which hands the new
 * backend the volumes kept here. recording_ points into the owned backend while that is the
 * recording one and is null otherwise.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_mixer_audio_backend.h"

namespace engine {
namespace {

float clampVolume(float volume) {
    return volume >= 0.f ? std::min(volume, 1.f) : 0.f;  // also maps NaN to silence
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

AudioEngine::AudioEngine() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty.
    RecordingAudioBackend* record = recording.get();
    useBackend(std::move(recording), record);
}

void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend,
                             RecordingAudioBackend* recording) {
    backend_ = std::move(backend);
    recording_ = recording;
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

bool AudioEngine::openDevice() {
    if (hasDevice()) {
        return true;
    }
    std::unique_ptr<AudioBackend> device = SdlMixerAudioBackend::open();
    if (device == nullptr) {
        return false;  // no sound device is no failure: the game plays on in silence
    }
    // The recording backend goes, with the events it holds. Until useBackend sets it to null,
    // recording_ points at a destroyed object.
    backend_.reset();
    useBackend(std::move(device), nullptr);
    return true;
}

void AudioEngine::closeDevice() {
    if (!hasDevice()) {
        return;
    }
    // backend_ is null from here until useBackend installs the recording backend.
    backend_.reset();  // closes the device
    auto recording = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* record = recording.get();
    useBackend(std::move(recording), record);
}

void AudioEngine::preload(const std::string& path) {
    backend_->preloadEffect(path);
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    backend_->preloadMusic(path);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    // The id is used up even when playing fails, so the ids of sounding effects may have gaps.
    const unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) {
        nextEffectId_ = 1;  // 0 means "did not play"
    }
    const EffectParams params{loop, pitch, pan, gain};
    return backend_->playEffect(id, path, params) ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what a failed playEffect returned, so there is nothing to stop.
    if (id != 0) {
        backend_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& path) {
    backend_->unloadEffect(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::reset() {
    backend_->stopAllEffects();
    backend_->stopMusic(true);
    setEffectsVolume(1.f);
    setBackgroundMusicVolume(1.f);
    // Cleared last, so the stop and volume events that the calls above recorded go too.
    if (recording_ != nullptr) {
        recording_->clear();
    }
}

}  // namespace engine
