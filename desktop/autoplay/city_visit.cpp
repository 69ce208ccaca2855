#include "desktop/autoplay/city_visit.h"

#include <string>

#include "city/city_grid.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "engine/scene/director.h"
#include "engine/widgets/scroll_view.h"

namespace {

// A step that cannot be done (no building to tap) is given up after this long.
constexpr int kMostFramesPerStep = 240;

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
    if (finished_) {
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
        if (tapper_.tapButton(city, "buildButton")) {
            ordered_ = true;
        } else if (!tapper_.tapButton(city, "unlockButton") &&
                   !tapper_.tapButton(city, "yesButton") && tapper_.tapButton(city, "okButton")) {
            finished_ = true;  // not enough diamonds for this tower: nothing to build
        }
        return;
    }
    const std::string name = "towerButton" + std::to_string(plan_.buildTower);
    if (tapper_.tapButton(city, name)) {
        return;
    }
    // Off the list's visible part: scroll the list a tower's width towards it.
    engine::Node* button = city->findDescendantByName(name);
    if (button != nullptr && city->towerList != nullptr && ++framesOnStep_ > 30) {
        framesOnStep_ = 0;
        const engine::Vec2 list = city->towerList->convertToWorldSpace(
            engine::Vec2(city->towerList->getContentSize().width / 2.f,
                         city->towerList->getContentSize().height / 2.f));
        tapper_.drag(list, list - engine::Vec2(6.f * city->unit, 0.f), 12);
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
    const float u = city->unit;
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
