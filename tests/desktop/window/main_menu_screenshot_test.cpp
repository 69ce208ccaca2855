// Pictures of the main menu in a real window for a person to look at: the fresh menu with its
// how-to-play pages, a held button, a locked tower, each popup and the daily income's shower. Each
// shot opens the menu on its own store, taps its way to what it shows, and keeps the window's
// picture in the build folder (screenshots/menu_<shot>.png).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/storage/key_value_store.h"
#include "menu/main_menu_scene.h"
#include "tests/desktop/window/window_screenshot_runner.h"

namespace {

struct Tap {
    float seconds;
    const char* node;
    bool held = false;  // the finger stays down
};

struct Shot {
    const char* name;
    std::function<void(engine::KeyValueStore*)> prepare;
    std::vector<Tap> taps;
    int frames;
};

class MainMenuScreenshotTest : public stackvale::test::WindowScreenshotTest {};

TEST_F(MainMenuScreenshotTest, EveryMenuScreenIsPicturedForAPersonToLookAt) {
    auto returning = [](engine::KeyValueStore* store) {
        store->setBoolForKey("first_play_key", false);
    };
    auto income = [](engine::KeyValueStore* store) {
        store->setBoolForKey("first_play_key", false);
        // 239 people of one type make 250 a day.
        GameDataManager::GetInstance()->loadBuildings();
        GameDataManager::GetInstance()->insertBuilding({0, 0, 0, 0, 40, 239});
    };
    auto rounds = [](int played) {
        return [played](engine::KeyValueStore* store) {
            store->setBoolForKey("first_play_key", false);
            store->setIntegerForKey("number_of_round_key", played);
        };
    };
    const Shot shots[] = {
        {"first_launch", [](engine::KeyValueStore*) {}, {}, 60},
        {"htp_page_2", [](engine::KeyValueStore*) {}, {{0.8f, "nextPageButton"}}, 80},
        {"htp_page_3",
         [](engine::KeyValueStore*) {},
         {{0.8f, "nextPageButton"}, {1.0f, "nextPageButton"}},
         90},
        {"menu", returning, {}, 40},
        {"quick_game_held", returning, {{0.3f, "startButton", true}}, 40},
        {"locked_tower", returning, {{0.3f, "nextTowerButton"}}, 80},
        {"not_enough", returning, {{0.3f, "nextTowerButton"}, {1.0f, "startButton"}}, 110},
        {"unlock",
         [](engine::KeyValueStore* store) {
             store->setBoolForKey("first_play_key", false);
             store->setIntegerForKey("total_coin_key", 5000);
         },
         {{0.3f, "nextTowerButton"}, {1.0f, "startButton"}},
         110},
        {"settings", returning, {{0.3f, "settingsButton"}}, 40},
        {"theme_unlocked", rounds(10), {{0.3f, "themeButton"}, {0.6f, "nextThemeButton"}}, 90},
        {"theme_locked", rounds(2), {{0.3f, "themeButton"}, {0.6f, "nextThemeButton"}}, 90},
        {"daily_income", income, {}, 60},
        {"daily_income_shower", income, {{0.8f, "okButton"}}, 105},
    };
    // Every touch on the menu is a tap (or a hold) on a named node.
    std::vector<stackvale::test::TimedShot> timed;
    for (const Shot& shot : shots) {
        std::vector<stackvale::test::TimedGesture> gestures;
        for (const Tap& tap : shot.taps) {
            gestures.push_back({tap.seconds, stackvale::test::tapNode(tap.node, tap.held)});
        }
        timed.push_back(
            {shot.name, [prepare = shot.prepare] { prepare(engine::KeyValueStore::getInstance()); },
             gestures, shot.frames});
    }
    stackvale::test::takeTimedShots(
        "menu_", [] { return MainMenuScene::createScene(); }, timed);
}

}  // namespace
