// Run-time view of one tower of the catalogue: its icon, whether it is unlocked and its price.
#pragma once

#include <string>

struct TowerState {
    int towerIndex = 0;
    std::string iconPath;
    bool unlocked = false;
    int price = 0;
};
