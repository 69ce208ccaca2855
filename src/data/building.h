// A building of the player's city as the building table stores it, and the result every table
// operation hands back: whether it worked, and all rows as they are now.
//
// The same record travels between the city map and the build-tower round as the pending building,
// in one of three forms: none (the default value), ordered (a tower chosen, not built: floors -1)
// and finished (floors and people known, waiting to be placed).
#pragma once

#include <vector>

struct Building {
    int buildingId = 0;
    int towerId = -1;
    int row = -1;
    int col = 0;
    int floors = -1;
    int population = -1;
};

/// The pending building the city map orders: tower `towerId`, no slot, not built yet.
inline Building orderedBuilding(int towerId) {
    return {0, towerId, -1, -1, -1, 0};
}

/// Whether a pending building is finished and waits to be placed: its floors are known.
inline bool isFinishedBuilding(const Building& building) {
    return building.floors >= 0;
}

/// Whether a table row is the finished building `pending` once placed: its key, tower, floors
/// and people (the slot is chosen only when it is placed).
inline bool isPlacedAs(const Building& row, const Building& pending) {
    return row.buildingId == pending.buildingId && row.towerId == pending.towerId &&
           row.floors == pending.floors && row.population == pending.population;
}

struct BuildingListResult {
    bool ok = false;
    std::vector<Building> buildings;
};
