// What the city's counters and its daily income are made of: the buildings that stand on the
// land, their people, the people they could hold, and how many tower types stand among them.
// Rows a damaged or foreign building table may hold (an unknown tower, a slot off the land) do
// not stand on the land: they are neither drawn nor counted.
#pragma once

#include <vector>

#include "data/building.h"

struct CityCensus {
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
/// The buildings of `rows` that stand on the land, in their order.
std::vector<Building> buildingsOnLand(const std::vector<Building>& rows, int mapSize);
/// Counts buildings that stand on the land.
CityCensus takeCensus(const std::vector<Building>& buildings);
/// The city's daily income: P + D * P / 20, every tower type adding 5 % of the people.
int dailyIncome(const CityCensus& census);
