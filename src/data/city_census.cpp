/*
 * Turns raw building rows into the city's counters and its daily income. Rows pass through
 * buildingsOnLand first, then takeCensus adds them up, and dailyIncome works from that sum. The
 * order matters, because hasBuildableCounts indexes the tower table by towerId without checking
 * it.
 */
#include "data/city_census.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "catalogue/catalogue.h"

namespace {

// A damaged table may hold any numbers; sums saturate instead of overflowing.
int saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

bool standsOnLand(const Building& building, int mapSize) {
    return building.towerId >= 0 && building.towerId < kTowerCount && building.row >= 0 &&
           building.row < mapSize && building.col >= 0 && building.col < mapSize;
}

bool hasBuildableCounts(const Building& building) {
    const int target = towerTargetFloors[static_cast<std::size_t>(building.towerId)];
    return building.floors >= 0 && building.floors <= target && building.population >= 0 &&
           building.population <= target * 10;
}

std::vector<Building> buildingsOnLand(const std::vector<Building>& rows, int mapSize) {
    std::vector<Building> standing;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(standing),
                 [mapSize](const Building& b) { return standsOnLand(b, mapSize); });
    return standing;
}

CityCensus takeCensus(const std::vector<Building>& buildings) {
    // Summed in 64 bits, so that the saturation at the end sees the true total and not a wrapped
    // one.
    int64_t population = 0;
    int64_t capacity = 0;
    std::set<int> towers;
    for (const Building& b : buildings) {
        if (!hasBuildableCounts(b)) {
            continue;
        }
        population += b.population;
        capacity += towerTargetFloors[static_cast<std::size_t>(b.towerId)] * 10;
        towers.insert(b.towerId);
    }
    return {static_cast<int>(buildings.size()), saturated(population), saturated(capacity),
            static_cast<int>(towers.size())};
}

int dailyIncome(const CityCensus& census) {
    const int64_t people = census.population;
    // The product comes before the division, so the bonus is rounded down once: 105 people and 3
    // tower types give 315 / 20 = 15, an income of 120.
    return std::max(0, saturated(people + census.towerTypes * people / 20));
}
