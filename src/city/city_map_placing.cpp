// Placing a finished building: the placement bar stands in for the tower list, the building
// flickers on the slot it would take, taps move it, and the bar's button stores it. A building
// that cannot be stored stays waiting, so nothing the player built is lost.
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/actions/colour_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"

namespace {
const char* const kProvisionalName = "provisionalBuilding";
}  // namespace

bool CityMapScene::isPlacing() const {
    return isFinishedBuilding(GameDataManager::GetInstance()->pendingBuilding);
}

void CityMapScene::addBuilding() {
    showPlacementBar(true);
    addTowerButton->setEnabled(false);
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.cols(); ++j) {
            const GridCell cell{i, j};
            if (grid.isSlot(cell) && mapContainer->tileAt(cell) != nullptr &&
                mapContainer->buildingAt(cell) == nullptr) {
                placeTowerTo(i, j);
                return;
            }
        }
    }
}

void CityMapScene::placeTowerTo(int i, int j) {
    const GridCell cell{i, j};
    if (mapContainer->tileAt(cell) == nullptr || mapContainer->buildingAt(cell) != nullptr) {
        return;
    }
    Building& pending = GameDataManager::GetInstance()->pendingBuilding;
    if (pending.row != -1) {
        // Only the provisional picture moves; a slot remembered from an earlier visit may hold
        // a stored building by now.
        engine::Sprite* previous =
            mapContainer->buildingAt(CityGrid::cellOfSlot(pending.row, pending.col));
        if (previous != nullptr && previous->getName() == kProvisionalName) {
            previous->stopAllActions();
            previous->removeFromParent();
        }
    }
    pending.col = j - 1;
    pending.row = i - 1;
    if (engine::Sprite* building = mapContainer->putBuilding(cell, pending.towerId)) {
        building->setName(kProvisionalName);
        // The red channel wraps, so the building flickers until it is confirmed.
        building->runAction(engine::RepeatForever::create(engine::TintBy::create(0.1f, 20, 0, 0)));
    }
    addTowerButton->setEnabled(true);
}

void CityMapScene::confirmPlacement() {
    GameDataManager* data = GameDataManager::GetInstance();
    if (!isPlacing() || data->pendingBuilding.row < 0) {
        return;
    }
    if (!data->placePendingBuilding().ok) {
        showOkNotice("errorPopup", "ERROR", "The building could not be saved");
        return;
    }
    data->pendingBuilding = Building{};
    showPlacementBar(false);
    reloadMapSprite();
}
