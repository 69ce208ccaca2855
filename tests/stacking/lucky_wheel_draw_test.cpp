/*
 * Checks the wheel's draw and the angle at which it stops. One test counts many draws per segment
 * against the intended chances; the other ties a segment's number to its prize and end angle, so
 * that the picture under the pointer matches what is paid.
 */
#include "stacking/lucky_wheel_draw.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

TEST(LuckyWheelDrawTest, SegmentsComeWithTheirChances) {
    constexpr int kDraws = 80000;
    std::array<int, 8> counts{};
    // Fixed seeds make the counts repeatable with a given C library.
    for (unsigned seed : {1u, 20240601u}) {
        std::srand(seed);
        counts.fill(0);
        for (int i = 0; i < kDraws; ++i) {
            const int k = drawWheelSegment();
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 8);
            ++counts[static_cast<std::size_t>(k)];
        }
        // The chances add up to 1: 19/80 + 6 * 10/80 + 1/80. The rare segment 3 holds the 200000
        // prize.
        const double expected[8] = {19.0 / 80, 1.0 / 8, 1.0 / 8, 1.0 / 80,
                                    1.0 / 8,   1.0 / 8, 1.0 / 8, 1.0 / 8};
        for (std::size_t k = 0; k < 8; ++k) {
            // About four standard deviations of 80000 draws.
            const double p = expected[k];
            // For p = 1/8 the tolerance is about 0.0047, for p = 1/80 about 0.0016.
            const double tolerance = 4.0 * std::sqrt(p * (1.0 - p) / kDraws);
            EXPECT_NEAR(static_cast<double>(counts[k]) / kDraws, p, tolerance)
                << "segment " << k << ", seed " << seed;
        }
    }
}

TEST(LuckyWheelDrawTest, TheWheelStopsWithTheSegmentUnderThePointer) {
    struct Case {
        int segment;
        float angle;
        int prize;
    };
    const Case cases[] = {
        {0, 3217.5f, 50000},
        {3, 3082.5f, 200000},
        {4, 3037.5f, 10000},
        {7, 2902.5f, 40000},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(wheelEndAngle(c.segment), c.angle) << c.segment;
        EXPECT_EQ(wheelRewards[static_cast<std::size_t>(c.segment)], c.prize) << c.segment;
    }
    // Every end angle is eight full turns and the middle of the segment's slice.
    for (int k = 0; k < 8; ++k) {
        const float angle = wheelEndAngle(k);
        // Segments are laid out against the rotation: segment 3 stops at 4 * 45 + 22.5 = 202.5
        // degrees, which with 2880 makes 3082.5.
        EXPECT_FLOAT_EQ(std::fmod(angle, 360.f), (7 - k) * 45.f + 22.5f);
        EXPECT_GE(angle, 2880.f);
        EXPECT_LT(angle, 3240.f);
    }
}

}  // namespace
