// The game's sounds, synthesised here and encoded as MP3: four short effects and two music loops
// whose last sample runs on into the first, so they repeat without a click.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct SoundAsset {
    std::string path;
    bool loops;
    std::vector<float> samples;  // mono, -1 to 1
};

/// Synthesises every sound of the game.
std::vector<SoundAsset> synthesiseSounds();

/// Encodes mono samples as an MP3 file with the gapless (encoder delay and padding) header.
bool writeMp3(const std::string& file, const std::vector<float>& samples, int kbps);

}  // namespace assetgen
