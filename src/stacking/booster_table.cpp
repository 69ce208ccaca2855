#include "stacking/booster_table.h"

#include "stacking/stacking_round_scene.h"

const std::array<BoosterRow, kBoosterCount>& boosterTable() {
    static const std::array<BoosterRow, kBoosterCount> table = {{
        {"targetButton", "hub/btn_target.png", 1.f, 50, 25, &StackingRoundScene::aimingGuideShown,
         &StackingRoundScene::showAimingGuide},
        {"slowDownButton", "hub/btn_slow.png", 3.f, 500, 250,
         &StackingRoundScene::slowDownPassShown, &StackingRoundScene::startSlowDownPass},
    }};
    return table;
}
