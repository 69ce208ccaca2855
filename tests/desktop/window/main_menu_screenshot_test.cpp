// Pictures of the main menu in a real window for a person to look at: the fresh menu with its
// how-to-play pages, a held button, a locked tower, each popup and the daily income's shower. Each
// shot opens the menu on its own store, taps its way to what it shows, and keeps the window's
// picture in the build folder (screenshots/menu_<shot>.png).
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
#include "data/game_data_manager.h"
#include "engine/base/clock.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "menu/main_menu_scene.h"
#include "tests/desktop/window/label_contrast.h"
#include "tests/support/headless_env.h"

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

// Opens the menu and taps named nodes at their times, as a finger would (down, then up two
// frames later, unless held).
class MenuShotApp : public engine::ApplicationDelegate {
  public:
    explicit MenuShotApp(const Shot& shot) : shot_(shot) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(designSize.width, designSize.height);
        director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
        registerGameScenes();
        MainMenuScene* menu = MainMenuScene::createScene();
        director->runWithScene(menu);
        int id = 1;
        for (const Tap& tap : shot_.taps) {
            const std::string node = tap.node;
            const int finger = id++;
            const bool held = tap.held;
            menu->scheduleOnce(
                [menu, node, finger, held](float) { press(menu, node, finger, held); }, tap.seconds,
                "tap " + std::to_string(finger));
        }
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    static void press(engine::Node* scene, const std::string& name, int finger, bool held) {
        engine::Node* node = scene->findDescendantByName(name);
        if (node == nullptr) {
            ADD_FAILURE() << "no node " << name;
            return;
        }
        const engine::Size size = node->getContentSize();
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 view =
            director->convertToUI(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
        director->getEventDispatcher()->queueTouchesBegan({finger}, {view});
        if (held) {
            return;
        }
        scene->scheduleOnce(
            [view, finger](float) {
                engine::Director::getInstance()->getEventDispatcher()->queueTouchesEnded({finger},
                                                                                         {view});
            },
            2.f / 60.f, "lift " + std::to_string(finger));
    }

    const Shot& shot_;
};

class MainMenuScreenshotTest : public stackvale::test::EngineTest {};

TEST_F(MainMenuScreenshotTest, EveryMenuScreenIsPicturedForAPersonToLookAt) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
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
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        engine::FileUtils::getInstance()->setWritablePath(
            stackvale::test::makeTempDirectory(std::string("menu-") + shot.name));
        shot.prepare(engine::KeyValueStore::getInstance());
        GameDataManager::GetInstance()->loadGameConfigures();

        engine::SdlApplicationOptions options;
        options.windowSize = {540.f, 960.f};
        options.screenshotPath = folder + "/menu_" + shot.name + ".png";
        options.screenshotFrames = shot.frames;
        options.sound = false;
        stackvale::test::expectWhiteLabelsReadable(options);
        std::filesystem::remove(options.screenshotPath);
        MenuShotApp delegate(shot);
        engine::SdlApplication application(delegate, options);
        ASSERT_EQ(application.run(), 0);

        SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, 540);
        SDL_FreeSurface(picture);
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
