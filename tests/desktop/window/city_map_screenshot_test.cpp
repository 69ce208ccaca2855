// Pictures of the city map in a real window for a person to look at: a city of several buildings
// at the smallest and the largest zoom, the placement bar with its flickering building, and each
// popup. Each shot opens the city on its own store and building table, touches its way to what
// it shows as a finger would, and keeps the window's picture in the build folder
// (screenshots/city_<shot>.png).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/content_scale.h"
#include "app/game_scenes.h"
#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "tests/desktop/window/label_contrast.h"
#include "tests/support/headless_env.h"

namespace {

using Gesture = std::function<void(CityMapScene*, int finger)>;

struct Step {
    float seconds;
    Gesture gesture;
};

struct Shot {
    const char* name;
    std::function<void()> prepare;
    std::vector<Step> steps;
    int frames;
};

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

engine::Vec2 inView(const engine::Vec2& world) {
    return engine::Director::getInstance()->convertToUI(world);
}

/// Down, and up two frames later, at a point found when the gesture starts.
Gesture tapAt(std::function<engine::Vec2(CityMapScene*)> where) {
    return [where](CityMapScene* city, int finger) {
        const engine::Vec2 view = inView(where(city));
        dispatcher()->queueTouchesBegan({finger}, {view});
        city->scheduleOnce(
            [view, finger](float) { dispatcher()->queueTouchesEnded({finger}, {view}); },
            2.f / 60.f, "lift " + std::to_string(finger));
    };
}

Gesture tapNode(const std::string& name) {
    return tapAt([name](CityMapScene* city) {
        engine::Node* node = city->findDescendantByName(name);
        if (node == nullptr) {
            ADD_FAILURE() << "no node " << name;
            return engine::Vec2();
        }
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    });
}

Gesture tapCell(GridCell cell) {
    return tapAt([cell](CityMapScene* city) {
        return city->mapContainer->convertToWorldSpace(city->grid.tileCentre(cell));
    });
}

/// Two fingers spread `factor` times apart around the centre of `cell`, then a finger drags
/// that cell to the middle of the screen.
Gesture zoomOnto(GridCell cell, float factor) {
    return [cell, factor](CityMapScene* city, int finger) {
        const engine::Vec2 middle(city->visibleOrigin.x + city->visibleSize.width / 2.f,
                                  city->visibleOrigin.y + city->visibleSize.height / 2.f);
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

class CityShotApp : public engine::ApplicationDelegate {
  public:
    explicit CityShotApp(const Shot& shot) : shot_(shot) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(designSize.width, designSize.height);
        director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
        registerGameScenes();
        CityMapScene* city = CityMapScene::createScene();
        director->runWithScene(city);
        int finger = 1;
        for (const Step& step : shot_.steps) {
            const Gesture gesture = step.gesture;
            const int id = finger++;
            city->scheduleOnce([city, gesture, id](float) { gesture(city, id); }, step.seconds,
                               "gesture " + std::to_string(id));
        }
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    const Shot& shot_;
};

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

class CityMapScreenshotTest : public stackvale::test::EngineTest {};

TEST_F(CityMapScreenshotTest, EveryCityScreenIsPicturedForAPersonToLookAt) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
    const auto withCoins = [](int coins) {
        return [coins] {
            storeCity();
            storeInt("total_coin_key", coins);
        };
    };
    const Shot shots[] = {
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
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        engine::FileUtils::getInstance()->setWritablePath(
            stackvale::test::makeTempDirectory(std::string("city-") + shot.name));
        engine::KeyValueStore::getInstance()->setBoolForKey("first_play_key", false);
        GameDataManager::GetInstance()->pendingBuilding = Building{};
        shot.prepare();
        GameDataManager::GetInstance()->loadGameConfigures();

        engine::SdlApplicationOptions options;
        options.windowSize = {540.f, 960.f};
        options.screenshotPath = folder + "/city_" + shot.name + ".png";
        options.screenshotFrames = shot.frames;
        options.sound = false;
        stackvale::test::expectWhiteLabelsReadable(options);
        std::filesystem::remove(options.screenshotPath);
        CityShotApp delegate(shot);
        engine::SdlApplication application(delegate, options);
        ASSERT_EQ(application.run(), 0);

        SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, 540);
        SDL_FreeSurface(picture);
        engine::Director::getInstance()->reset();
    }
    GameDataManager::GetInstance()->pendingBuilding = Building{};
}

}  // namespace
