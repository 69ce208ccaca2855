// Pictures of the city map in a real window for a person to look at: a city of several buildings
// at the smallest and the largest zoom, the placement bar with its flickering building, and each
// popup. Each shot opens the city on its own store and building table, touches its way to what
// it shows as a finger would, and keeps the window's picture in the build folder
// (screenshots/city_<shot>.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "tests/desktop/window/window_screenshot_runner.h"

namespace {

using stackvale::test::Gesture;
using stackvale::test::tapNode;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::Vec2 inView(const engine::Vec2& world) {
    return engine::Director::getInstance()->convertToUI(world);
}

// Every gesture here is made on the city map.
CityMapScene* cityOf(engine::Scene* scene) {
    return static_cast<CityMapScene*>(scene);
}

Gesture tapCell(GridCell cell) {
    return stackvale::test::tapAt([cell](engine::Scene* scene) {
        CityMapScene* city = cityOf(scene);
        return city->mapContainer->convertToWorldSpace(city->grid.tileCentre(cell));
    });
}

/// Two fingers spread `factor` times apart around the centre of `cell`, then a finger drags
/// that cell to the middle of the screen.
Gesture zoomOnto(GridCell cell, float factor) {
    return [cell, factor](engine::Scene* scene, int finger) {
        CityMapScene* city = cityOf(scene);
        const engine::Vec2 middle(
            city->layout.visibleOrigin.x + city->layout.visibleSize.width / 2.f,
            city->layout.visibleOrigin.y + city->layout.visibleSize.height / 2.f);
        const auto pair = [middle](float half) {
            return std::vector<engine::Vec2>{inView(middle - engine::Vec2(half, 0.f)),
                                             inView(middle + engine::Vec2(half, 0.f))};
        };
        dispatcher()->queueTouchesBegan({finger, finger + 100}, pair(5.f));
        dispatcher()->queueTouchesMoved({finger, finger + 100}, pair(5.f * factor));
        dispatcher()->queueTouchesEnded({finger, finger + 100}, pair(5.f * factor));
        city->scheduleOnce(
            [city, cell, middle, finger](float) {
                const engine::Vec2 from =
                    city->mapContainer->convertToWorldSpace(city->grid.tileCentre(cell));
                dispatcher()->queueTouchesBegan({finger}, {inView(from)});
                dispatcher()->queueTouchesMoved({finger}, {inView(middle)});
                dispatcher()->queueTouchesEnded({finger}, {inView(middle)});
            },
            2.f / 60.f, "drag " + std::to_string(finger));
    };
}

void storeInt(const char* key, int value) {
    engine::KeyValueStore::getInstance()->setIntegerForKey(key, value);
}

/// Eight buildings of several towers across the land, and the income they bring.
void storeCity() {
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadBuildings();
    const int towers[][3] = {{0, 0, 0}, {1, 0, 2}, {2, 1, 1}, {3, 2, 3},
                             {4, 3, 0}, {5, 4, 4}, {7, 1, 4}, {10, 4, 1}};
    for (const auto& t : towers) {
        const int floors = towerTargetFloors[static_cast<std::size_t>(t[0])];
        data->insertBuilding({0, t[0], t[1], t[2], floors, floors * 9});
    }
    storeInt("land_tax_amount_key", 4321);
    storeInt("towers_unlock_key", 2 | 8 | 16);
}

void fillLand() {
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadBuildings();
    for (int slot = 0; slot < 25; ++slot) {
        data->insertBuilding({0, slot % kTowerCount, slot / 5, slot % 5, 10, 100});
    }
}

void finishedBuilding() {
    GameDataManager::GetInstance()->pendingBuilding = {0, 6, -1, -1, 60, 540};
}

class CityMapScreenshotTest : public stackvale::test::WindowScreenshotTest {};

TEST_F(CityMapScreenshotTest, EveryCityScreenIsPicturedForAPersonToLookAt) {
    const auto withCoins = [](int coins) {
        return [coins] {
            storeCity();
            storeInt("total_coin_key", coins);
        };
    };
    std::vector<stackvale::test::TimedShot> shots = {
        {"min_zoom", storeCity, {}, 30},
        {"max_zoom", storeCity, {{0.3f, zoomOnto({2, 2}, 8.3f)}}, 50},
        {"placing", finishedBuilding, {}, 33},
        {"tower_info", storeCity, {{0.3f, tapNode("towerButton2")}}, 60},
        {"tower_info_locked", storeCity, {{0.3f, tapNode("towerButton1")}}, 60},
        {"unlock",
         withCoins(60000),
         {{0.3f, tapNode("towerButton1")}, {1.0f, tapNode("unlockButton")}},
         100},
        {"not_enough_tower",
         storeCity,
         {{0.3f, tapNode("towerButton1")}, {1.0f, tapNode("unlockButton")}},
         100},
        {"building_info", storeCity, {{0.3f, tapCell({3, 4})}}, 60},
        {"destroy", storeCity, {{0.3f, tapCell({3, 4})}, {1.0f, tapNode("destroyButton")}}, 100},
        {"land_offer", storeCity, {{0.3f, tapCell({6, 6})}}, 60},
        {"not_enough_land",
         storeCity,
         {{0.3f, tapCell({6, 6})}, {1.0f, tapNode("yesButton")}},
         110},
        {"no_more_slot",
         fillLand,
         {{0.3f, tapNode("towerButton0")}, {1.0f, tapNode("buildButton")}},
         100},
        {"error",
         [] {
             finishedBuilding();
             // A folder where the building table should be: the table cannot be written.
             std::filesystem::create_directory(
                 std::filesystem::path(engine::FileUtils::getInstance()->getWritablePath()) /
                 "stackvale.db");
         },
         {{0.3f, tapNode("addTowerButton")}},
         60},
        {"max_land",
         [] {
             storeInt("map_size_key", kMaxMapSize);
             storeInt("total_coin_key", 30000000);
         },
         {{0.3f, tapCell({kMaxMapSize + 1, kMaxMapSize + 1})}, {1.0f, tapNode("yesButton")}},
         110},
    };
    // Each city is a returning player's, with no building waiting to be placed but its own.
    for (stackvale::test::TimedShot& shot : shots) {
        shot.prepare = [prepare = shot.prepare] {
            engine::KeyValueStore::getInstance()->setBoolForKey("first_play_key", false);
            GameDataManager::GetInstance()->pendingBuilding = Building{};
            prepare();
        };
    }
    stackvale::test::takeTimedShots(
        "city_", [] { return CityMapScene::createScene(); }, shots);
    GameDataManager::GetInstance()->pendingBuilding = Building{};
}

}  // namespace
