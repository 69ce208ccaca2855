// Changes the pitch of a decoded sound by resampling it: SDL_mixer plays chunks at one speed only.
// A pitch of 2 plays twice as fast (an octave up, half as long).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The lowest and highest pitch honoured; others are clamped.
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.f;

/// Resamples interleaved 16-bit frames of `channels` channels by linear interpolation.
std::vector<int16_t> resampleForPitch(const int16_t* samples, std::size_t frameCount, int channels,
                                      float pitch);

/// The pitch actually used for a requested one (clamped; not a number counts as 1).
float effectivePitch(float pitch);

}  // namespace engine
