/*
 * Checks pitch resampling on small interleaved buffers whose results can be worked out by hand,
 * including pitches that are out of range or not a number.
 */
#include "engine/audio/pitch_resampler.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using engine::resampleForPitch;

namespace {

TEST(PitchResamplerTest, ResamplesEachChannelByLinearInterpolation) {
    // Left runs 0, 10, 20, 30 and right 100 to 400. Pitch 2 keeps frames 0 and 2; pitch 0.5 adds
    // midpoints and repeats the last frame, having nothing beyond it to blend with. NaN counts as
    // pitch 1.
    const std::vector<int16_t> stereo = {0, 100, 10, 200, 20, 300, 30, 400};  // four frames
    const struct {
        float pitch;
        std::vector<int16_t> expected;
    } cases[] = {
        {1.f, stereo},
        {2.f, {0, 100, 20, 300}},
        {0.5f, {0, 100, 5, 150, 10, 200, 15, 250, 20, 300, 25, 350, 30, 400, 30, 400}},
        {std::numeric_limits<float>::quiet_NaN(), stereo},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resampleForPitch(stereo.data(), 4, 2, c.pitch), c.expected) << c.pitch;
    }
}

TEST(PitchResamplerTest, ExtremePitchesAreClampedAndEmptyInputStaysEmpty) {
    const std::vector<int16_t> mono(400, 7);
    EXPECT_EQ(resampleForPitch(mono.data(), mono.size(), 1, 100.f).size(), 100u);  // pitch 4
    EXPECT_EQ(resampleForPitch(mono.data(), mono.size(), 1, 0.f).size(), 1600u);   // pitch 1/4
    EXPECT_TRUE(resampleForPitch(mono.data(), 0, 1, 2.f).empty());
}

}  // namespace
