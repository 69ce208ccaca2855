// A building of the player's city as the building table stores it, and the result every table
// operation hands back: whether it worked, and all rows as they are now.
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

struct BuildingListResult {
    bool ok = false;
    std::vector<Building> buildings;
};
