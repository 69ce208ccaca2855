/*
 * Walks the output frames while a fractional source position advances by the pitch, and blends the
 * two source frames around it, channel by channel.
 */
#include "engine/audio/pitch_resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float effectivePitch(float pitch) {
    // Clamping cannot catch NaN, as its comparisons are all false.
    if (std::isnan(pitch)) {
        return 1.f;
    }
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::vector<int16_t> resampleForPitch(const int16_t* samples, std::size_t frameCount, int channels,
                                      float pitch) {
    const double step = effectivePitch(pitch);
    if (frameCount == 0 || channels <= 0) {
        return {};
    }
    // 100 frames become 50 at pitch 2 and 200 at 0.5; one frame at pitch 2 becomes none.
    const auto outFrames = static_cast<std::size_t>(std::floor(frameCount / step));
    std::vector<int16_t> out(outFrames * channels);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double source = frame * step;
        // At pitch 0.5 the last of 200 positions is 99.5: frame 99 then blends with itself, not
        // with a frame past the end.
        const auto before = std::min(static_cast<std::size_t>(source), frameCount - 1);
        const std::size_t after = std::min(before + 1, frameCount - 1);
        const double weight = source - before;
        for (int c = 0; c < channels; ++c) {
            const double a = samples[before * channels + c];
            const double b = samples[after * channels + c];
            out[frame * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

}  // namespace engine
