/*
 * Takes the place of a sound device by appending an event for each request and sounding nothing.
 * Each event notes whether its file exists, and the play and preload calls answer with that. Only
 * the music has a state of its own, which playMusic, stopMusic and clear keep in step.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/base/clock.h"
#include "engine/storage/file_utils.h"

namespace engine {

// Returns the stored event itself, not a copy; callers fill in their extra fields at once, before
// another event is added.
AudioEvent& RecordingAudioBackend::record(AudioEvent::Kind kind, const std::string& path) {
    AudioEvent event;
    event.kind = kind;
    event.path = path;
    // Stop and volume events carry no path and count as found without a lookup.
    event.fileFound = path.empty() || FileUtils::getInstance()->isFileExist(path);
    // Taken from Clock, so event times follow manual time when that is set.
    event.time = Clock::now();
    events_.push_back(event);
    return events_.back();
}

bool RecordingAudioBackend::preloadEffect(const std::string& path) {
    return record(AudioEvent::Kind::PreloadEffect, path).fileFound;
}

bool RecordingAudioBackend::preloadMusic(const std::string& path) {
    return record(AudioEvent::Kind::PreloadMusic, path).fileFound;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path,
                                       const EffectParams& params) {
    AudioEvent& event = record(AudioEvent::Kind::PlayEffect, path);
    event.id = id;
    event.params = params;
    return event.fileFound;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(AudioEvent::Kind::StopEffect, "").id = id;
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioEvent::Kind::StopAllEffects, "");
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record(AudioEvent::Kind::UnloadEffect, path);
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    AudioEvent& event = record(AudioEvent::Kind::PlayMusic, path);
    event.params.loop = loop;
    // A missing file also ends the track noted before. No track length is tracked here, so a track
    // played without looping does not run out by itself.
    musicPlaying_ = event.fileFound;
    currentMusic_ = musicPlaying_ ? path : std::string();
    return musicPlaying_;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record(AudioEvent::Kind::StopMusic, "").releaseData = releaseData;
    musicPlaying_ = false;
    currentMusic_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioEvent::Kind::EffectsVolume, "").volume = volume;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record(AudioEvent::Kind::MusicVolume, "").volume = volume;
}

// Returns copies in recording order, which outlast a later clear.
std::vector<AudioEvent> RecordingAudioBackend::eventsOfKind(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> matching;
    for (const AudioEvent& event : events_) {
        if (event.kind == kind) {
            matching.push_back(event);
        }
    }
    return matching;
}

void RecordingAudioBackend::clear() {
    events_.clear();
    currentMusic_.clear();
    musicPlaying_ = false;
}

}  // namespace engine
