/*
 * Draws the wheel's segment and turns it into a stopping angle.
 */
#include "stacking/lucky_wheel_draw.h"

#include <cstdlib>

namespace {
constexpr int kBigPrizeSegment = 3;
}  // namespace

int drawWheelSegment() {
    const int segment = std::rand() % 8;
    if (segment != kBigPrizeSegment) {
        return segment;
    }
    return std::rand() % 10 == 2 ? kBigPrizeSegment : 0;
}

float wheelEndAngle(int segment) {
    // The 22.5 is half a segment: segment 7 stops at 2902.5, segment 0 at 3217.5.
    return 2880.f + static_cast<float>(7 - segment) * 45.f + 22.5f;
}
