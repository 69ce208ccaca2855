#include "desktop/autoplay/city_visit.h"

#include <algorithm>
#include <string>

#include "city/city_grid.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/scene/director.h"
#include "engine/widgets/scroll_view.h"

namespace {

// A step that cannot be done (no building to tap) is given up after this long.
constexpr int kMostFramesPerStep = 240;
// A dragged list coasts a little and springs back at its ends: it is dragged again only after
// this long.
constexpr int kRestFrames = 45;

engine::Vec2 visibleCentre() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(size.width / 2.f, size.height / 2.f);
}

engine::Vec2 cellOnScreen(const CityMapScene* city, GridCell cell) {
    return city->mapContainer->convertToWorldSpace(city->grid.tileCentre(cell));
}

}  // namespace

CityVisit::CityVisit(ScreenTapper& tapper, const AutoplayPlan& plan)
    : tapper_(tapper), plan_(plan) {}

void CityVisit::frame(CityMapScene* city) {
    if (finished_ || !blockedOn_.empty()) {
        return;
    }
    if (plan_.scenario == AutoplayPlan::Scenario::cityTour) {
        tour(city);
    } else if (!ordered_) {
        order(city);
    } else {
        place(city);
    }
}

void CityVisit::order(CityMapScene* city) {
    if (ScreenTapper::popupOpen(city)) {
        answerOrderPopup(city);
        return;
    }
    const std::string name = "towerButton" + std::to_string(plan_.buildTower);
    engine::Node* button = city->findDescendantByName(name);
    engine::ScrollView* list = city->towerList;
    if (button == nullptr || list == nullptr) {
        return;
    }
    // The list shows a few towers at a time: the button is tapped only where the list shows it
    // whole, else the list is dragged to bring it to the middle, and left to come to rest.
    const engine::Vec2 listOrigin = list->convertToWorldSpace(engine::Vec2(0.f, 0.f));
    const float listWidth = list->getContentSize().width;
    const float margin = button->getBoundingBox().size.width / 2.f;
    const float x = button->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)).x;
    if (x >= listOrigin.x + margin && x <= listOrigin.x + listWidth - margin) {
        framesOnStep_ = 0;
        tapper_.tapButton(city, name);
        return;
    }
    if (++framesOnStep_ < kRestFrames) {
        return;
    }
    framesOnStep_ = 0;
    const engine::Vec2 middle(listOrigin.x + listWidth / 2.f,
                              listOrigin.y + list->getContentSize().height / 2.f);
    const float shift = std::clamp(middle.x - x, -0.4f * listWidth, 0.4f * listWidth);
    tapper_.drag(middle - engine::Vec2(shift / 2.f, 0.f), middle + engine::Vec2(shift / 2.f, 0.f),
                 12);
}

void CityVisit::answerOrderPopup(CityMapScene* city) {
    if (tapper_.tapButton(city, "buildButton")) {
        ordered_ = true;
        return;
    }
    if (tapper_.tapButton(city, "unlockButton") || tapper_.tapButton(city, "yesButton")) {
        return;
    }
    if (city->findDescendantByName("notEnoughPopup") != nullptr) {
        const GameDataManager* data = GameDataManager::GetInstance();
        const TowerState& tower = data->towerStates[static_cast<std::size_t>(plan_.buildTower)];
        blockedOn_ = "tower " + std::to_string(plan_.buildTower) + " costs " +
                     std::to_string(tower.price) + " diamonds to unlock and the player has " +
                     std::to_string(data->totalCoin);
        return;  // the notice is left showing
    }
    // Anything else in the way (a building's popup, a land offer) is closed.
    for (const char* button : {"closeButton", "noButton", "okButton"}) {
        if (tapper_.tapButton(city, button)) {
            return;
        }
    }
}

void CityVisit::place(CityMapScene* city) {
    if (city->placementBar == nullptr || !city->placementBar->isVisible()) {
        // Placed (or nothing came back to place): the order is done.
        finished_ = ++framesOnStep_ > 60;
        return;
    }
    framesOnStep_ = 0;
    tapper_.tapButton(city, "addTowerButton");
}

bool CityVisit::declinePopup(CityMapScene* city) {
    if (!ScreenTapper::popupOpen(city)) {
        return false;
    }
    for (const char* button : {"noButton", "closeButton", "okButton"}) {
        if (tapper_.tapButton(city, button)) {
            return true;
        }
    }
    return true;
}

void CityVisit::tour(CityMapScene* city) {
    const float u = city->layout.unit;
    const engine::Vec2 centre = visibleCentre();
    ++framesOnStep_;
    bool done = false;
    switch (tourStep_) {
        case 0:  // pan
            tapper_.drag(centre, centre + engine::Vec2(3.f * u, -2.f * u), 15);
            done = true;
            break;
        case 1:  // pinch out, then back in
            tapper_.pinch(centre, 4.f * u, 8.f * u, 12);
            done = true;
            break;
        case 2:
            tapper_.pinch(centre, 8.f * u, 4.f * u, 12);
            done = true;
            break;
        case 3:  // a building and its popup
            if (!city->buildings.empty()) {
                const Building& first = city->buildings.front();
                tapper_.tapAt(cellOnScreen(city, CityGrid::cellOfSlot(first.row, first.col)));
            }
            done = true;
            break;
        case 5:  // the rocks, and no to the land they offer
            tapper_.tapAt(cellOnScreen(city, GridCell{city->grid.rows() - 2, 1}));
            done = true;
            break;
        case 4:
        case 6:  // its popup, if one opened, is closed; then a moment for it to go
            done = !declinePopup(city) && framesOnStep_ > 30;
            break;
        default:
            finished_ = true;
            return;
    }
    if (done || framesOnStep_ > kMostFramesPerStep) {
        ++tourStep_;
        framesOnStep_ = 0;
    }
}
