// The whole loop of the game played end to end by the desktop program's own bot, headless: a tower
// ordered on the city map, built in its round and placed; the city's table and income as stored;
// the next day's launch paying that income; and the bot's tour of the city.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
