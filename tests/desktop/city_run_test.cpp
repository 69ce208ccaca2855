// The whole loop of the game played end to end by the desktop program's own bot, headless: a tower
// ordered on the city map, built in its round and placed; the city's table and income as stored;
// the next day's launch paying that income; and the bot's tour of the city.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "data/building.h"
#include "data/game_data_manager.h"
#include "tests/desktop/game_run_fixture.h"
#include "tests/support/headless_env.h"

namespace {

TEST(CityRunTest, ATowerOrderedBuiltAndPlacedIsStoredAndItsIncomePaidTheNextDay) {
    const std::string folder = stackvale::test::makeTempDirectory("city-run");
    const GameRun build =
        runGame(folder, {"--autoplay=build:0", "--seed", "2", "--frames", "60000"});
    ASSERT_EQ(build.exitStatus, 0);
    const rapidjson::Document& report = build.report;
    ASSERT_TRUE(report.IsObject());
    EXPECT_STREQ(report["endReason"].GetString(), "tour");
    std::vector<std::string> scenes;
    for (const auto& scene : report["scenes"].GetArray()) {
        scenes.emplace_back(scene.GetString());
    }
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"splash", "mainMenu", "cityMap", "buildTower", "cityMap"}));

    // One building of tower 0, as high as the round built it, on the first free slot.
    const std::vector<Building> rows = tableRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].towerId, 0);
    EXPECT_EQ(rows[0].row, 0);
    EXPECT_EQ(rows[0].col, 0);
    EXPECT_GT(rows[0].floors, 0);
    EXPECT_LE(rows[0].floors, 40);
    EXPECT_EQ(report["buildings"].Size(), 1u);
    EXPECT_EQ(report["buildings"][0]["floors"].GetInt(), rows[0].floors);
    EXPECT_EQ(report["population"].GetInt(), rows[0].population);

    // One type, P people: P + P / 20 a day, stored as the city showed it.
    const int income = rows[0].population + rows[0].population / 20;
    EXPECT_EQ(report["dailyIncome"].GetInt(), income);
    GameDataManager* data = storeOf(folder);
    EXPECT_EQ(data->landTaxAmount, income);
    EXPECT_EQ(data->numberOfRound, 1);
    EXPECT_EQ(data->pendingBuilding.floors, -1) << "the placed building no longer waits";
    const int diamonds = data->totalCoin;

    // A day later the menu pays it, whether or not the popup is read.
    const GameRun nextDay = runGame(folder, {"--clock-offset", "86400", "--frames", "4000"});
    ASSERT_EQ(nextDay.exitStatus, 0);
    EXPECT_EQ(storeOf(folder)->totalCoin, diamonds + income);
    const GameRun sameDay = runGame(folder, {"--clock-offset", "86400", "--frames", "4000"});
    ASSERT_EQ(sameDay.exitStatus, 0);
    EXPECT_EQ(storeOf(folder)->totalCoin, diamonds + income) << "paid once a day";
}

struct BuildCase {
    int tower;
    const char* window;
};

class BuildEveryTowerTest : public ::testing::TestWithParam<BuildCase> {};

// Every tower, however far along the city's tower list and whatever it costs, is reached,
// unlocked, built and placed, in a portrait window and in a wide one.
TEST_P(BuildEveryTowerTest, TheBotReachesUnlocksBuildsAndPlacesTheTower) {
    const BuildCase& c = GetParam();
    const std::string folder = stackvale::test::makeTempDirectory("build-every");
    constexpr int kDiamonds = 150000;
    GameDataManager* data = storeOf(folder);
    data->totalCoin = kDiamonds;
    data->saveCoin();
    const GameRun build = runGame(folder, {"--autoplay=build:" + std::to_string(c.tower), "--seed",
                                           "4", "--window", c.window, "--frames", "100000"});
    ASSERT_FALSE(build.timedOut);
    ASSERT_EQ(build.exitStatus, 0);
    const rapidjson::Document& report = build.report;
    ASSERT_TRUE(report.IsObject());
    ASSERT_STREQ(report["endReason"].GetString(), "tour");
    const std::vector<Building> rows = tableRows(folder);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].towerId, c.tower);
    EXPECT_GT(rows[0].floors, 0);
    EXPECT_EQ(report["stored"]["totalCoin"].GetInt(), kDiamonds - towerPrices[c.tower])
        << "only the unlock was paid";
    ASSERT_EQ(report["rounds"].Size(), 1u);
    EXPECT_STREQ(report["rounds"][0]["scene"].GetString(), "buildTower");
    EXPECT_EQ(report["rounds"][0]["landings"].Size(), static_cast<unsigned>(rows[0].floors));
}

std::vector<BuildCase> everyTowerInTwoWindows() {
    std::vector<BuildCase> cases;
    for (int t = 0; t < kTowerCount; ++t) {
        for (const char* window : {"540x960", "1280x720"}) {
            cases.push_back({t, window});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Towers, BuildEveryTowerTest, ::testing::ValuesIn(everyTowerInTwoWindows()),
                         [](const auto& info) {
                             std::string window = info.param.window;
                             window[window.find('x')] = '_';
                             return "tower" + std::to_string(info.param.tower) + "_" + window;
                         });

TEST(CityRunTest, AnOrderThePlayerCannotPayForStopsNamingThePrice) {
    const std::string folder = stackvale::test::makeTempDirectory("build-poor");
    const GameRun build = runGame(folder, {"--autoplay=build:7", "--frames", "100000"}, 120);
    ASSERT_FALSE(build.timedOut);
    EXPECT_EQ(build.exitStatus, 3);
    ASSERT_TRUE(build.report.IsObject());
    EXPECT_STREQ(build.report["endReason"].GetString(), "blocked");
    EXPECT_STREQ(build.report["blockedOn"].GetString(),
                 "tower 7 costs 70000 diamonds to unlock and the player has 1000");
    EXPECT_LT(build.report["frames"].GetInt(), 3000);
    EXPECT_TRUE(tableRows(folder).empty());
}

TEST(CityRunTest, TheCityTourEndsOnTheCityMapWithNothingBoughtOrBuilt) {
    const std::string folder = stackvale::test::makeTempDirectory("city-tour");
    const GameRun tour = runGame(folder, {"--autoplay=city-tour", "--frames", "20000"});
    ASSERT_EQ(tour.exitStatus, 0);
    EXPECT_STREQ(tour.report["endReason"].GetString(), "tour");
    const rapidjson::Value& scenes = tour.report["scenes"];
    ASSERT_GE(scenes.Size(), 1u);
    EXPECT_STREQ(scenes[scenes.Size() - 1].GetString(), "cityMap");
    EXPECT_EQ(tour.report["stored"]["totalCoin"].GetInt(), 1000) << "the land offer was declined";
    EXPECT_EQ(storeOf(folder)->mapSize, 5);
    EXPECT_TRUE(tableRows(folder).empty());
}

}  // namespace
