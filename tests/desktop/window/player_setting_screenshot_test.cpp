// Pictures of the profile editor, the registry layer and the editor's alerts in a real window for
// a person to look at. Each shot opens the menu of a confirmed player, goes to the leaderboard
// and its editor as a player would, and keeps the window's picture once the screen has settled
// (screenshots/editor_<shot>.png in the build folder).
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
#include "data/game_data_manager.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/scroll_view.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_alert_layer.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "profile/tov_hub_player_registry_layer.h"
#include "profile/tov_hub_player_setting_layer.h"
#include "service/tov_hub_service.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace {

/// Enough frames for the service's answers however slow the machine; shots end sooner.
constexpr int kFrameLimit = 3000;
/// Frames a shot waits once its screen is complete, for springs and scrolls to end.
constexpr int kSettleFrames = 40;

using Check = std::function<bool(engine::Node*)>;
using Act = std::function<void(engine::Node*)>;

/// One thing a shot does once its screen is ready: tap a named node, or act on the scene.
struct Step {
    Check ready;
    std::string tap;  // empty: `act` instead
    Act act;
};

struct Shot {
    const char* name;
    std::vector<Step> steps;
    Check done;
};

const ServiceSettings* runningService = nullptr;
const ServiceSettings* stoppedService = nullptr;

bool leaderboardLoaded(engine::Node* menu) {
    auto* layer =
        dynamic_cast<TovHubLeaderboardLayer*>(menu->findDescendantByName("leaderboardLayer"));
    return layer != nullptr && layer->loadingIndicator != nullptr &&
           !layer->loadingIndicator->isVisible() && !layer->list->isAutoScrolling();
}
bool editorShown(engine::Node* menu) {
    engine::Node* popup = menu->findDescendantByName(TovHubPlayerSettingLayer::kPopupName);
    return popup != nullptr && popup->isVisible();
}
bool alertShown(engine::Node* menu) {
    return menu->findDescendantByName(TovHubAlertLayer::kBoxName) != nullptr;
}
bool always(engine::Node*) {
    return true;
}

Step tapWhen(Check ready, const std::string& name) {
    return {std::move(ready), name, nullptr};
}
Step actWhen(Check ready, Act act) {
    return {std::move(ready), "", std::move(act)};
}
void useService(const ServiceSettings* settings) {
    TovHubService::GetInstance()->configure(*settings);
}
/// As a player drags the tab strip to its far end.
void showLastTabs(engine::Node* menu) {
    auto* strip = dynamic_cast<engine::ScrollView*>(
        menu->findDescendantByName(TovHubPlayerSettingLayer::kTabStripName));
    strip->scrollToRight(0.f, false);
}

/// The leaderboard, then its editor, from the menu.
std::vector<Step> openEditor() {
    return {
        tapWhen([](engine::Node* menu) { return menu->findDescendantByName("playerRecordIcon"); },
                "playerRecordIconButton"),
        tapWhen(leaderboardLoaded, "leaderboardAvatarButton")};
}
std::vector<Step> openEditorOn(std::vector<Step> more) {
    std::vector<Step> steps = openEditor();
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Opens the menu, then runs each step of the shot once the screen before it is ready.
class EditorShotApp : public engine::ApplicationDelegate {
  public:
    explicit EditorShotApp(const Shot& shot) : shot_(shot) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(designSize.width, designSize.height);
        director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
        registerGameScenes();
        MainMenuScene* menu = MainMenuScene::createScene();
        director->runWithScene(menu);
        menu->schedule([this, menu](float) { step(menu); }, 0.f, "editor shot");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool complete() const { return complete_; }

  private:
    void step(engine::Node* menu) {
        if (lifting_ > 0) {
            if (--lifting_ == 0) {
                engine::Director::getInstance()->getEventDispatcher()->queueTouchesEnded({finger_},
                                                                                         {view_});
            }
            return;
        }
        if (next_ < shot_.steps.size()) {
            const Step& step = shot_.steps[next_];
            if (!step.ready(menu)) {
                return;
            }
            if (step.tap.empty()) {
                step.act(menu);
                ++next_;
            } else if (press(menu, step.tap)) {
                ++next_;
            }
            return;
        }
        if (!shot_.done(menu)) {
            settled_ = 0;
            return;
        }
        if (++settled_ >= kSettleFrames) {
            complete_ = true;
            engine::SdlApplication::getRunning()->screenshotThisFrame();
        }
    }
    bool press(engine::Node* scene, const std::string& name) {
        engine::Node* node = scene->findDescendantByName(name);
        if (node == nullptr) {
            return false;  // not built yet
        }
        const engine::Size size = node->getContentSize();
        engine::Director* director = engine::Director::getInstance();
        view_ =
            director->convertToUI(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
        ++finger_;
        director->getEventDispatcher()->queueTouchesBegan({finger_}, {view_});
        lifting_ = 2;
        return true;
    }

    const Shot& shot_;
    std::size_t next_ = 0;
    int lifting_ = 0;
    int finger_ = 0;
    int settled_ = 0;
    engine::Vec2 view_;
    bool complete_ = false;
};

class PlayerSettingScreenshotTest : public stackvale::test::EngineTest {
  protected:
    void TearDown() override {
        TovHubService::GetInstance()->removeListener();
        EngineTest::TearDown();
    }
};

TEST_F(PlayerSettingScreenshotTest, TheEditorOnEachTabTheRegistryLayerAndEachAlertArePictured) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
    stackvale::test::PlayerServiceFixture players({"--seed-players", "40"});
    stackvale::test::PlayerServiceFixture stopped;
    ASSERT_TRUE(players.started()) << players.error();
    ASSERT_TRUE(stopped.started()) << stopped.error();
    stopped.stop();
    runningService = &players.settings();
    stoppedService = &stopped.settings();
    useService(runningService);
    bool finished = false;
    bool confirmed = false;
    TovHubService::GetInstance()->processInitTOVHService([&](bool ok) {
        confirmed = ok;
        finished = true;
    });
    ASSERT_TRUE(runFramesUntil([&] { return finished; }));
    ASSERT_TRUE(confirmed);
    engine::KeyValueStore::getInstance()->setBoolForKey("first_play_key", false);
    engine::KeyValueStore::getInstance()->flush();
    engine::Director::getInstance()->reset();

    auto tab = [](const char* name) { return tapWhen(editorShown, name); };
    const Shot shots[] = {
        {"hair", openEditor(), editorShown},
        {"body", openEditorOn({tab("tab_body")}), editorShown},
        {"brow", openEditorOn({tab("tab_brow")}), editorShown},
        {"eye", openEditorOn({actWhen(editorShown, showLastTabs), tab("tab_eye")}), editorShown},
        {"mouth", openEditorOn({actWhen(editorShown, showLastTabs), tab("tab_mouth")}),
         editorShown},
        {"clothes", openEditorOn({actWhen(editorShown, showLastTabs), tab("tab_clothes")}),
         editorShown},
        {"hair_colour_changed", openEditorOn({tab("color_4"), tab("piece_7")}), editorShown},
        {"eye_colour_changed",
         openEditorOn({actWhen(editorShown, showLastTabs), tab("tab_eye"), tab("color_3")}),
         editorShown},
        {"registry",
         {actWhen(always,
                  [](engine::Node* menu) {
                      // The layer shows until the answers come, which they cannot before this
                      // frame is drawn.
                      auto* layer = TovHubPlayerRegistryLayer::create();
                      menu->addChild(layer, 12);
                      engine::KeyValueStore::getInstance()->setBoolForKey("TOVHUB_CONFIRM_KEY",
                                                                          false);
                      layer->startRegistry(menu, [](bool) {});
                      engine::SdlApplication::getRunning()->screenshotThisFrame();
                  })},
         [](engine::Node*) { return false; }},
        {"alert_load_failed",
         {tapWhen([](engine::Node* menu) { return menu->findDescendantByName("playerRecordIcon"); },
                  "playerRecordIconButton"),
          actWhen(leaderboardLoaded, [](engine::Node*) { useService(stoppedService); }),
          tapWhen(always, "leaderboardAvatarButton")},
         alertShown},
        {"alert_save_failed",
         openEditorOn({actWhen(editorShown, [](engine::Node*) { useService(stoppedService); }),
                       tab(TovHubPlayerSettingLayer::kSaveButtonName)}),
         alertShown},
    };
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        useService(runningService);
        engine::KeyValueStore::getInstance()->setBoolForKey("TOVHUB_CONFIRM_KEY", true);
        GameDataManager::GetInstance()->loadGameConfigures();
        engine::SdlApplicationOptions options;
        options.windowSize = {540.f, 960.f};
        options.screenshotPath = folder + "/editor_" + shot.name + ".png";
        options.screenshotFrames = kFrameLimit;
        options.sound = false;
        std::filesystem::remove(options.screenshotPath);
        EditorShotApp delegate(shot);
        engine::SdlApplication application(delegate, options);
        ASSERT_EQ(application.run(), 0);
        const bool registry = std::string(shot.name) == "registry";
        EXPECT_TRUE(registry || delegate.complete()) << "the screen did not settle in time";

        SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, 540);
        SDL_FreeSurface(picture);
        TovHubService::GetInstance()->removeListener();
        engine::Director::getInstance()->reset();
    }
    runningService = nullptr;
    stoppedService = nullptr;
}

}  // namespace
