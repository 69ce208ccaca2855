// The city's counts and daily income, and which rows of the building table stand on the land.
#include "data/city_census.h"

#include <gtest/gtest.h>

#include <limits>

#include "catalogue/catalogue.h"

namespace {

Building building(int towerId, int row, int col, int population) {
    return {1, towerId, row, col, 10, population};
}

TEST(CityCensusTest, EveryTowerTypeStandingAddsFivePercentOfThePeople) {
    const struct {
        const char* city;
        std::vector<Building> buildings;
        int population;
        int towerTypes;
        int income;
    } cases[] = {
        {"empty", {}, 0, 0, 0},
        {"towers 0, 0 and 3",
         {building(0, 0, 0, 100), building(0, 0, 1, 200), building(3, 1, 1, 300)},
         600,
         2,
         660},
        {"one tower", {building(5, 2, 2, 399)}, 399, 1, 399 + 399 / 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        const CityCensus census = takeCensus(c.buildings);
        EXPECT_EQ(census.buildings, static_cast<int>(c.buildings.size()));
        EXPECT_EQ(census.population, c.population);
        EXPECT_EQ(census.towerTypes, c.towerTypes);
        EXPECT_EQ(dailyIncome(census), c.income);
    }
    const CityCensus three =
        takeCensus({building(0, 0, 0, 100), building(0, 0, 1, 200), building(3, 1, 1, 300)});
    EXPECT_EQ(three.capacity, (2 * towerTargetFloors[0] + towerTargetFloors[3]) * 10);
}

TEST(CityCensusTest, RowsOfUnknownTowersOrOffTheLandAreLeftOut) {
    const std::vector<Building> rows = {
        building(0, 0, 0, 10),    building(10, 4, 4, 20),   building(-1, 1, 1, 1000),
        building(11, 1, 1, 1000), building(2, -1, 0, 1000), building(2, 5, 0, 1000),
        building(2, 0, 5, 1000),  building(2, 0, -3, 1000),
    };
    const std::vector<Building> standing = buildingsOnLand(rows, 5);
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_EQ(standing[0].towerId, 0);
    EXPECT_EQ(standing[1].towerId, 10);
    EXPECT_EQ(takeCensus(standing).population, 30);
    // A larger land holds the slot that was off the smaller one.
    EXPECT_EQ(buildingsOnLand(rows, 6).size(), 4u);
}

// Floors or people no round can build (tower 0 is 40 floors high, ten people a floor) make a row
// foreign: it keeps its slot but adds no people, no capacity, no tower type and no income.
TEST(CityCensusTest, RowsWithFloorsOrPeopleNoRoundBuildsTakeASlotAndCountForNothing) {
    const int most = std::numeric_limits<int>::max();
    const std::vector<Building> foreign = {
        {1, 0, 0, 0, 40, -100000}, {2, 0, 0, 1, 40, most}, {3, 0, 0, 2, 41, 100},
        {4, 0, 0, 3, -1, 100},     {5, 0, 0, 4, 40, 401},  {6, 1, 1, 0, 10, -1},
    };
    for (const Building& row : foreign) {
        SCOPED_TRACE(testing::Message()
                     << "floors " << row.floors << ", people " << row.population);
        const std::vector<Building> city = {row, {7, 3, 2, 2, 50, 300}};
        EXPECT_EQ(buildingsOnLand(city, 5).size(), 2u) << "its slot stays taken";
        const CityCensus census = takeCensus(city);
        EXPECT_EQ(census.buildings, 2);
        EXPECT_EQ(census.population, 300);
        EXPECT_EQ(census.capacity, towerTargetFloors[3] * 10);
        EXPECT_EQ(census.towerTypes, 1);
        EXPECT_EQ(dailyIncome(census), 315);
    }
    // The edges are buildable: an unfinished tower of nobody, a full one.
    const CityCensus edges = takeCensus({{1, 0, 0, 0, 0, 0}, {2, 0, 0, 1, 40, 400}});
    EXPECT_EQ(edges.population, 400);
    EXPECT_EQ(edges.towerTypes, 1);
}

TEST(CityCensusTest, TheIncomeIsNeverNegative) {
    EXPECT_EQ(dailyIncome({1, -100000, 400, 1}), 0);
}

}  // namespace
