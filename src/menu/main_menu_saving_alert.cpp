// The first main menu tells the player when nothing, or no new building, can be saved, in the
// alert the service screens use for their errors; closing it leaves the menu as it was.
#include "data/game_data_manager.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_alert_layer.h"

namespace {
// Above the record icon, every popup of the menu (z 20) and the diamond shower (z 21 and 22):
// the first launch's how-to-play may be open under it.
constexpr int kSavingAlertZ = 25;
}  // namespace

void MainMenuScene::tellSavingProblem() {
    const std::string problem = GameDataManager::GetInstance()->takeSavingProblem();
    if (problem.empty()) {
        return;
    }
    if (TovHubAlertLayer* alert = TovHubAlertLayer::create()) {
        alert->show(this, 1, "SAVE ERROR", problem, [] {});
        reorderChild(alert, kSavingAlertZ);
    }
}
