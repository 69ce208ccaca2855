#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(CatalogueTest, PlayAreaNarrowsWideScreensToANineBySixteenColumn) {
    struct Case {
        engine::Size visible;
        engine::Vec2 origin;
        engine::Vec2 areaOrigin;
        engine::Size areaSize;
        float unit;
    };
    const Case cases[] = {
        {{360, 800}, {0, 0}, {0, 0}, {360, 800}, 18.f},       // taller than 16 : 9
        {{600, 800}, {0, 0}, {75, 0}, {450, 800}, 22.5f},     // wider: centred column
        {{450, 800}, {10, 20}, {10, 20}, {450, 800}, 22.5f},  // exactly 9 : 16
        {{180, 320}, {150, 0}, {150, 0}, {180, 320}, 9.f},    // a 1080 x 1920 phone
        {{480, 320}, {0, 0}, {150, 0}, {180, 320}, 9.f},      // landscape window
    };
    for (const Case& c : cases) {
        const PlayArea area = computePlayArea(c.visible, c.origin);
        EXPECT_FLOAT_EQ(area.origin.x, c.areaOrigin.x);
        EXPECT_FLOAT_EQ(area.origin.y, c.areaOrigin.y);
        EXPECT_FLOAT_EQ(area.size.width, c.areaSize.width);
        EXPECT_FLOAT_EQ(area.size.height, c.areaSize.height);
        EXPECT_FLOAT_EQ(area.unit, c.unit);
    }
}

TEST(CatalogueTest, AccuracyColoursByTens) {
    EXPECT_EQ(accuracyColorIndex(100), 10);
    EXPECT_EQ(accuracyColorIndex(69), 6);
    EXPECT_EQ(accuracyColorIndex(70), 7);
    EXPECT_EQ(accuracyColors[6], engine::Color3B(128, 128, 128));
    EXPECT_EQ(accuracyColors[7], engine::Color3B(0, 255, 0));
    EXPECT_EQ(accuracyColors[8], engine::Color3B(255, 127, 0));
    EXPECT_EQ(accuracyColors[accuracyColorIndex(95)], accuracyColors[accuracyColorIndex(100)]);
}

TEST(CatalogueTest, TowerTablesAgree) {
    for (int t = 0; t < kTowerCount; ++t) {
        const auto& steps = towerStepFloors[static_cast<std::size_t>(t)];
        EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0),
                  towerTargetFloors[static_cast<std::size_t>(t)])
            << towerNames[static_cast<std::size_t>(t)];
        EXPECT_EQ(towerUnlockBits[static_cast<std::size_t>(t)], 1 << (t + 1));
    }
    EXPECT_EQ(towerBlockPath(10, 4), "tower_11/block_4_4.png");
    EXPECT_EQ(towerBlockPath(10, kGroundBlockIndex), "tower_11/block_ground.png");
    EXPECT_EQ(towerBlockPath(2, 2), "tower_3/block_6_4.png");
    EXPECT_EQ(leaderboardDefs[0].id, 17);
    EXPECT_EQ(leaderboardDefs[1].title, "Population");
}

}  // namespace
