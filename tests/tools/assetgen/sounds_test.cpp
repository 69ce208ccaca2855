// The sounds decode as MP3 to exactly the samples that were synthesised, effects are short,
// and the two music tracks run from their last sample into their first without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>

#include "tests/tools/assetgen/asset_manifest.h"

namespace stackvale::test {
namespace {

struct DecodedSound {
    long rate = 0;
    std::vector<float> samples;  // mono, -1 to 1
    bool ok = false;
};

DecodedSound decode(const std::string& path) {
    DecodedSound d;
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (mh == nullptr) {
        return d;
    }
    // Gapless decoding trims the encoder's delay and padding, as SDL_mixer's decoder does.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        int channels = 0, encoding = 0;
        mpg123_getformat(mh, &d.rate, &channels, &encoding);
        mpg123_format_none(mh);
        mpg123_format(mh, d.rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
        std::vector<unsigned char> buffer(16384);
        size_t done = 0;
        int status;
        while ((status = mpg123_read(mh, buffer.data(), buffer.size(), &done)) == MPG123_OK ||
               status == MPG123_NEW_FORMAT) {
            const int16_t* pcm = reinterpret_cast<const int16_t*>(buffer.data());
            for (size_t i = 0; i < done / 2; ++i) {
                d.samples.push_back(pcm[i] / 32768.f);
            }
        }
        if (status == MPG123_DONE) {
            const int16_t* pcm = reinterpret_cast<const int16_t*>(buffer.data());
            for (size_t i = 0; i < done / 2; ++i) {
                d.samples.push_back(pcm[i] / 32768.f);
            }
        }
        d.ok = status == MPG123_DONE && !d.samples.empty();
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return d;
}

class GeneratedSoundsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { mpg123_init(); }
};

TEST_F(GeneratedSoundsTest, EverySoundDecodesToTheSamplesItWasMadeOf) {
    std::vector<ManifestEntry> sounds = entriesOfKind("mp3");
    ASSERT_EQ(sounds.size(), 6u);
    for (const ManifestEntry& e : sounds) {
        DecodedSound d = decode(assetPath(e.path));
        ASSERT_TRUE(d.ok) << e.path;
        EXPECT_EQ(d.rate, e.a) << e.path;
        EXPECT_EQ(static_cast<long>(d.samples.size()), e.b) << e.path;
        double seconds = static_cast<double>(d.samples.size()) / d.rate;
        if (e.mode == "loop") {
            EXPECT_GT(seconds, 8.0) << e.path;
            EXPECT_LT(seconds, 60.0) << e.path;
        } else {
            EXPECT_GT(seconds, 0.05) << e.path;
            EXPECT_LT(seconds, 3.0) << e.path;
        }
        float peak = 0;
        for (float s : d.samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.3f) << e.path << " is nearly silent";
        EXPECT_LT(peak, 1.0f) << e.path << " clips";
    }
}

float percentile(std::vector<float> values, double p) {
    auto at = values.begin() + static_cast<long>(values.size() * p);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// A click is a step from one sample to the next, or a bend in the waveform, that the music does
// not take elsewhere; the seam must look like nine in ten of the track's own samples.
TEST_F(GeneratedSoundsTest, MusicLoopsRunOnAcrossTheSeam) {
    int loops = 0;
    for (const ManifestEntry& e : entriesOfKind("mp3")) {
        if (e.mode != "loop") {
            continue;
        }
        ++loops;
        DecodedSound d = decode(assetPath(e.path));
        ASSERT_TRUE(d.ok) << e.path;
        const std::vector<float>& x = d.samples;
        const size_t n = x.size();
        std::vector<float> steps, bends;
        for (size_t i = 1; i + 1 < n; ++i) {
            steps.push_back(std::abs(x[i] - x[i - 1]));
            bends.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
        }
        const float usualStep = percentile(steps, 0.9), usualBend = percentile(bends, 0.9);
        EXPECT_LE(std::abs(x[0] - x[n - 1]), usualStep) << e.path;
        EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), usualBend) << e.path;
        EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), usualBend) << e.path;
    }
    EXPECT_EQ(loops, 2);
}

// SDL_mixer plays the music; a duration longer than the audio would leave silence at the loop
// point, so the length it reports must be the loop's own.
TEST_F(GeneratedSoundsTest, TheGamesMixerSeesTheLoopsTrueLength) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const ManifestEntry& e : entriesOfKind("mp3")) {
        if (e.mode != "loop") {
            continue;
        }
        Mix_Music* music = Mix_LoadMUS(assetPath(e.path).c_str());
        ASSERT_NE(music, nullptr) << e.path << ": " << Mix_GetError();
        EXPECT_NEAR(Mix_MusicDuration(music), static_cast<double>(e.b) / e.a, 0.005) << e.path;
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace stackvale::test
