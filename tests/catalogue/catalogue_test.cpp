/*
 * Checks the catalogue's tables against each other and against a few fixed entries, from accuracy
 * colours and tower steps to picture paths and leaderboards.
 */
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

TEST(CatalogueTest, AccuracyColoursByTens) {
    EXPECT_EQ(accuracyColorIndex(100), 10);
    EXPECT_EQ(accuracyColorIndex(69), 6);
    EXPECT_EQ(accuracyColorIndex(70), 7);
    EXPECT_EQ(accuracyColors[6], engine::Color3B(128, 128, 128));
    EXPECT_EQ(accuracyColors[7], engine::Color3B(0, 255, 0));
    EXPECT_EQ(accuracyColors[8], engine::Color3B(255, 127, 0));
    // 95 falls on index 9 and 100 on index 10, so the last two entries must hold the same colour.
    EXPECT_EQ(accuracyColors[accuracyColorIndex(95)], accuracyColors[accuracyColorIndex(100)]);
}

TEST(CatalogueTest, TowerTablesAgree) {
    for (int t = 0; t < kTowerCount; ++t) {
        const auto& steps = towerStepFloors[static_cast<std::size_t>(t)];
        EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0),
                  towerTargetFloors[static_cast<std::size_t>(t)])
            << towerNames[static_cast<std::size_t>(t)];
        // Tower 0 has the value 2 and tower 1 the value 4; bit 0 belongs to no tower.
        EXPECT_EQ(towerUnlockBits[static_cast<std::size_t>(t)], 1 << (t + 1));
    }
    EXPECT_EQ(towerBlockPath(10, 4), "tower_11/block_4_4.png");
    EXPECT_EQ(towerBlockPath(10, kGroundBlockIndex), "tower_11/block_ground.png");
    EXPECT_EQ(towerBlockPath(2, 2), "tower_3/block_6_4.png");
    EXPECT_EQ(leaderboardDefs[0].id, 17);
    EXPECT_EQ(leaderboardDefs[1].title, "Population");
}

}  // namespace
