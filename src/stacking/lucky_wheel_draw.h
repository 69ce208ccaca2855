// What the lucky wheel pays and where it stops: the prizes of its eight segments, the draw of a
// segment (segment 3, the big prize, is kept only one time in ten) and the wheel's end angle.
#pragma once

#include <array>

/// Prize in diamonds of segment k.
constexpr std::array<int, 8> wheelRewards = {50000, 60000, 100000, 200000,
                                             10000, 20000, 30000,  40000};

/// A segment from the C library's rand(): k = rand() % 8; a 3 is kept only when a second
/// rand() % 10 is 2, otherwise it becomes 0. Chances: 19/80 for 0, 1/80 for 3, 1/8 for the rest.
int drawWheelSegment();

/// The wheel's rotation at the end of a spin onto segment k: eight turns plus the segment,
/// 2880 + (7 - k) * 45 + 22.5 degrees.
float wheelEndAngle(int segment);
