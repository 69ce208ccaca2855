// The map under the player's fingers: one finger pans it, two pinch its zoom, and a touch that
// ends before it has moved half a unit is a tap on the cell beneath.
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"

void CityMapScene::registerTouches() {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouchesBegan(touches);
    };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouchesMoved(touches);
    };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        onTouchesEnded(touches);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void CityMapScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (left_) {
        return;
    }
    tapCandidate = true;
    if (touches.size() == 1) {
        pinchStartDistance = 0.f;
        touchStart = touches[0]->getLocation();
        touchStartTaken = true;
        mapStart = mapContainer->getPosition();
        return;
    }
    tapCandidate = false;
    if (touches.size() == 2) {
        touchStartTaken = false;
        // Two fingers down together measure the pinch from where they went down, so that a
        // pinch of a single move (the desktop's mouse wheel) zooms too.
        pinchStartZoom = mapContainer->getScale();
        mapStart = mapContainer->getPosition();
        pinchStartDistance =
            background->convertToNodeSpace(touches[0]->getLocation())
                .distance(background->convertToNodeSpace(touches[1]->getLocation()));
    }
}

void CityMapScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (left_) {
        return;
    }
    if (touches.size() == 2) {
        tapCandidate = false;
        touchStartTaken = false;
        const engine::Vec2 first = background->convertToNodeSpace(touches[0]->getLocation());
        const engine::Vec2 second = background->convertToNodeSpace(touches[1]->getLocation());
        const float distance = first.distance(second);
        if (pinchStartDistance == 0.f) {
            pinchStartZoom = mapContainer->getScale();
            mapStart = mapContainer->getPosition();
            pinchStartDistance = distance;
        }
        if (pinchStartDistance <= 0.f) {
            return;  // fingers on one spot give no scale to measure by
        }
        const float zoom = pinchStartZoom * distance / pinchStartDistance;
        // Past a bound the move is ignored and the zoom keeps its last accepted value.
        if (zoom >= minZoom && zoom <= maxZoom) {
            mapContainer->setScale(zoom);
            calculateMapPositionLimit();
        }
        return;
    }
    if (touches.size() != 1) {
        return;
    }
    pinchStartDistance = 0.f;
    const engine::Vec2 location = touches[0]->getLocation();
    if (!touchStartTaken) {
        touchStart = location;
        mapStart = mapContainer->getPosition();
        touchStartTaken = true;
    }
    if (tapCandidate && location.distance(touchStart) >= layout.unit / 2.f) {
        tapCandidate = false;
    }
    mapContainer->setPosition(clampedMapPosition(mapStart + (location - touchStart)));
}

void CityMapScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (left_ || touches.empty()) {
        return;
    }
    if (!tapCandidate) {
        mapContainer->setPosition(clampedMapPosition(mapContainer->getPosition()));
        return;
    }
    tapCandidate = false;
    if (const std::optional<GridCell> cell = cellAtWorld(touches[0]->getLocation())) {
        tapCell(*cell);
    }
}

std::optional<GridCell> CityMapScene::cellAtWorld(const engine::Vec2& world) const {
    return grid.cellAt(mapContainer->convertToNodeSpace(world));
}

void CityMapScene::tapCell(GridCell cell) {
    if (isPlacing()) {
        if (grid.isSlot(cell) && mapContainer->buildingAt(cell) == nullptr) {
            placeTowerTo(cell.i, cell.j);
        }
        return;
    }
    if (grid.isOnRockLine(cell)) {
        showConfirmBuyLand();
        return;
    }
    if (cell.i <= 0 || cell.j <= 0) {
        return;
    }
    for (const Building& b : buildings) {
        if (b.row == cell.i - 1 && b.col == cell.j - 1 && b.buildingId != 0) {
            showBuildingInfo(b);
            return;
        }
    }
}
