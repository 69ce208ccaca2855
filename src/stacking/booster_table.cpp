/*
 * Holds the booster rows in one table, built on the first call; the row order must match the
 * kTargetBooster and kSlowDownBooster indices.
 */
#include "stacking/booster_table.h"

const std::array<BoosterRow, kBoosterCount>& boosterTable() {
    static const std::array<BoosterRow, kBoosterCount> table = {{
        {"targetButton", "hub/btn_target.png", 1.f, 50, 25, &BoosterEffects::aimingGuideShown,
         &BoosterEffects::showAimingGuide},
        {"slowDownButton", "hub/btn_slow.png", 3.f, 500, 250, &BoosterEffects::slowDownPassShown,
         &BoosterEffects::startSlowDownPass},
    }};
    return table;
}
