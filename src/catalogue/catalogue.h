// The game's fixed tables: towers, floor sprites, the per-level numbers of the crane and the steps,
// sky and accuracy colours, launch sizes, leaderboards and the service paths. Read-only, indexed
// from 0; callers keep indices in range.
#pragma once

#include <array>
#include <string>

#include "engine/base/geometry.h"

constexpr int kTowerCount = 11;
constexpr int kWidthLevelCount = 5;
constexpr int kGroundBlockIndex = 5;
constexpr int kBuildStepCount = 5;

extern const std::array<std::string, kTowerCount> towerFolders;
extern const std::array<std::string, kTowerCount> towerNames;
/// Unlock bit of tower i: 2^(i+1).
extern const std::array<int, kTowerCount> towerUnlockBits;
extern const std::array<int, kTowerCount> towerPrices;
extern const std::array<int, kTowerCount> towerTargetFloors;
extern const std::array<std::array<int, kBuildStepCount>, kTowerCount> towerStepFloors;

/// The five floor sprites of levels 0 to 4, then the ground block at index 5.
extern const std::array<std::string, 6> blockSpriteNames;
/// Floor width in units at each level; every floor is 4 units high.
extern const std::array<int, kWidthLevelCount> levelFloorWidths;
constexpr int kFloorHeightUnits = 4;
extern const std::array<float, kWidthLevelCount> levelSweepTimes;
extern const std::array<int, 4> levelStepFloors;

extern const std::array<engine::Color3B, 17> skyColors;
extern const std::array<engine::Color3B, 11> accuracyColors;

extern const engine::Size designSize;
extern const engine::Size smallSize;
extern const engine::Size mediumSize;
extern const engine::Size largeSize;

struct LeaderboardDef {
    int id;
    std::string title;
    std::string text;
};
extern const std::array<LeaderboardDef, 2> leaderboardDefs;

extern const std::string TOVHUB_PATH_REGISTRY;
extern const std::string TOVHUB_PATH_CONFIRM;
extern const std::string TOVHUB_PATH_GET_PLAYER;
extern const std::string TOVHUB_PATH_SUBMIT_RECORDS;
extern const std::string TOVHUB_PATH_SELF_UPDATE;
extern const std::string TOVHUB_PATH_LEADERBOARD_RECORDS;
extern const std::string TOVHUB_PATH_PLAYER_PING;
extern const std::string TOVHUB_PATH_GET_PLAYER_RECORD;

/// Tower t's floor sprite at width level L (or the ground block at index 5).
std::string towerBlockPath(int towerIndex, int blockIndex);
/// Index into accuracyColors for a landing accuracy of 0 to 100.
int accuracyColorIndex(int accuracy);
