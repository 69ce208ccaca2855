/*
 * Defines the read-only tables of towers, floors, colours, sizes and service paths, and two
 * helpers that turn indexes into a picture path and a colour index. The tower tables run in
 * parallel: one tower index reads the same tower in each, so an entry added or moved in one must
 * be added or moved in the others. Nothing here checks an index.
 */
#include "catalogue/catalogue.h"

using engine::Color3B;

const std::array<std::string, kTowerCount> towerFolders = {
    "tower_1/", "tower_2/", "tower_3/", "tower_4/",  "tower_5/", "tower_6/",
    "tower_7/", "tower_8/", "tower_9/", "tower_10/", "tower_11/"};

const std::array<std::string, kTowerCount> towerNames = {
    "Basic Tower",   "Santa Tower",  "Hestia Tower",  "Artemis Tower",
    "Ares Tower",    "Hermes Tower", "Apollo Tower",  "Athena Tower",
    "Demeter Tower", "Hera Tower",   "Poseidon Tower"};

// Each value is a single bit, so a set of towers fits in one int: towers 0 and 2 together are 2 +
// 8 = 10. Bit 0 belongs to no tower.
const std::array<int, kTowerCount> towerUnlockBits = {2,   4,   8,   16,   32,  64,
                                                      128, 256, 512, 1024, 2048};

const std::array<int, kTowerCount> towerPrices = {0,     5000,  20000, 30000, 40000, 50000,
                                                  60000, 70000, 80000, 90000, 100000};

const std::array<int, kTowerCount> towerTargetFloors = {40, 45, 50, 55,  60, 65,
                                                        70, 80, 90, 100, 110};

// Each row must add up to the same tower's towerTargetFloors: tower 3 has 20 + 10 + 10 + 10 + 5 =
// 55.
const std::array<std::array<int, kBuildStepCount>, kTowerCount> towerStepFloors = {{
    {20, 5, 5, 5, 5},
    {20, 10, 5, 5, 5},
    {20, 10, 10, 5, 5},
    {20, 10, 10, 10, 5},
    {20, 10, 10, 10, 10},
    {20, 15, 10, 10, 10},
    {20, 15, 15, 10, 10},
    {20, 15, 15, 15, 15},
    {20, 20, 20, 15, 15},
    {20, 20, 20, 20, 20},
    {25, 25, 20, 20, 20},
}};

// The first number in a floor's name matches levelFloorWidths at the same index, so both change
// together.
const std::array<std::string, 6> blockSpriteNames = {"block_8_4.png", "block_7_4.png",
                                                     "block_6_4.png", "block_5_4.png",
                                                     "block_4_4.png", "block_ground.png"};

const std::array<int, kWidthLevelCount> levelFloorWidths = {8, 7, 6, 5, 4};
const std::array<float, kWidthLevelCount> levelSweepTimes = {2.5f, 2.5f, 2.0f, 2.0f, 2.0f};
// One entry fewer than the width levels: level 4 has none.
const std::array<int, 4> levelStepFloors = {20, 20, 30, 50};

const std::array<Color3B, 17> skyColors = {{
    {203, 239, 251},
    {145, 253, 253},
    {40, 196, 254},
    {53, 134, 185},
    {45, 79, 104},
    {38, 55, 63},
    {80, 70, 64},
    {204, 154, 126},
    {212, 104, 128},
    {162, 80, 120},
    {84, 43, 77},
    {53, 23, 49},
    {31, 32, 63},
    {42, 45, 63},
    {47, 41, 61},
    {41, 46, 76},
    {21, 34, 68},
}};

// One colour per ten points: grey below 70, then green, orange, and red from 90.
const std::array<Color3B, 11> accuracyColors = {{
    {128, 128, 128},
    {128, 128, 128},
    {128, 128, 128},
    {128, 128, 128},
    {128, 128, 128},
    {128, 128, 128},
    {128, 128, 128},
    {0, 255, 0},
    {255, 127, 0},
    {255, 0, 0},
    {255, 0, 0},
}};

const engine::Size designSize{480.f, 320.f};
const engine::Size smallSize{480.f, 320.f};
const engine::Size mediumSize{1024.f, 768.f};
const engine::Size largeSize{2048.f, 1536.f};

const std::array<LeaderboardDef, 2> leaderboardDefs = {{
    {17, "Best Score", ""},
    {18, "Population", ""},
}};

const std::string TOVHUB_PATH_REGISTRY = "/v1/player/registry";
const std::string TOVHUB_PATH_CONFIRM = "/v1/player/confirm";
const std::string TOVHUB_PATH_GET_PLAYER = "/v1/player/get";
const std::string TOVHUB_PATH_SUBMIT_RECORDS = "/v1/player/submit-records";
const std::string TOVHUB_PATH_SELF_UPDATE = "/v1/player/self-update";
const std::string TOVHUB_PATH_LEADERBOARD_RECORDS = "/v1/game/leaderboard-records";
const std::string TOVHUB_PATH_PLAYER_PING = "/v1/player/player-ping";
const std::string TOVHUB_PATH_GET_PLAYER_RECORD = "/v1/player/get-player-record";

std::string towerBlockPath(int towerIndex, int blockIndex) {
    return towerFolders[static_cast<std::size_t>(towerIndex)] +
           blockSpriteNames[static_cast<std::size_t>(blockIndex)];
}

// Integer division drops the remainder, so 79 gives 7. Only 100 gives 10, which is why
// accuracyColors needs an eleventh entry.
int accuracyColorIndex(int accuracy) {
    return accuracy / 10;
}
