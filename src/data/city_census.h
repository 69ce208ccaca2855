// What the city's counters and its daily income are made of: the buildings that stand on the
// land, their people, the people they could hold, and how many tower types stand among them.
// Rows a damaged or foreign building table may hold (an unknown tower, a slot off the land) do
// not stand on the land: they are neither drawn nor counted. A row of a known tower on the land
// whose floors or people no round can build (more than the tower's height, more than ten people
// a floor, below 0) is foreign too: it keeps its slot, but adds nothing to the people or income.
#pragma once

#include <vector>

#include "data/building.h"

struct CityCensus {
    /// Slots taken, foreign rows included.
    int buildings = 0;
    /// P: the people of every building.
    int population = 0;
    /// C: the people the buildings would hold at their full height, ten a floor.
    int capacity = 0;
    /// D: tower types standing in the city.
    int towerTypes = 0;
};

/// Whether `building` is of a known tower and stands on a slot of a land of side `mapSize`.
bool standsOnLand(const Building& building, int mapSize);
/// Whether a building's floors and people are within what its tower can hold.
bool hasBuildableCounts(const Building& building);
/// The buildings of `rows` that stand on the land, in their order.
std::vector<Building> buildingsOnLand(const std::vector<Building>& rows, int mapSize);
/// Counts buildings that stand on the land; foreign ones only as taken slots.
CityCensus takeCensus(const std::vector<Building>& buildings);
/// The city's daily income: P + D * P / 20, every tower type adding 5 % of the people; never
/// below 0.
int dailyIncome(const CityCensus& census);
