// Pictures of the player's profile on the menu for a person to look at: the record icon in the
// upper right, and both leaderboards full (the local player service seeded with forty players,
// this player ranked among them). Each shot opens the menu on the same store, taps its way to
// what it shows and keeps the window's picture once that has arrived from the service
// (screenshots/profile_<shot>.png in the build folder).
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
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/scroll_view.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "service/tov_hub_service.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"
#include "tests/support/recording_service_listener.h"

namespace {

/// Enough frames for the service's answers however slow the machine; shots end sooner.
constexpr int kFrameLimit = 3000;
/// Frames a shot waits once its picture is complete, for the last springs and scrolls.
constexpr int kSettleFrames = 45;

struct Shot {
    const char* name;
    /// The taps, in order, each once the one before has been answered.
    std::vector<const char*> taps;
};

TovHubLeaderboardLayer* leaderboardOf(engine::Node* menu) {
    return dynamic_cast<TovHubLeaderboardLayer*>(menu->findDescendantByName("leaderboardLayer"));
}

/// True once the menu shows what the taps so far lead to, with nothing still on its way.
bool answered(MainMenuScene* menu, std::size_t taps) {
    if (taps == 0) {
        return menu->playerRecordIcon != nullptr;
    }
    TovHubLeaderboardLayer* layer = leaderboardOf(menu);
    return layer != nullptr && layer->loadingIndicator != nullptr &&
           !layer->loadingIndicator->isVisible() && !layer->list->isAutoScrolling() &&
           layer->list->getChildByName("ownEntry") != nullptr;
}

// Opens the menu, then taps each named node once the screen before it is complete.
class ProfileShotApp : public engine::ApplicationDelegate {
  public:
    explicit ProfileShotApp(const Shot& shot) : shot_(shot) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(designSize.width, designSize.height);
        director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
        registerGameScenes();
        MainMenuScene* menu = MainMenuScene::createScene();
        director->runWithScene(menu);
        menu->schedule([this, menu](float) { step(menu); }, 0.f, "profile shot");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    bool complete() const { return complete_; }

  private:
    void step(MainMenuScene* menu) {
        if (lifting_ > 0 && --lifting_ == 0) {
            engine::Director::getInstance()->getEventDispatcher()->queueTouchesEnded(
                {static_cast<int>(tapped_)}, {view_});
            return;
        }
        if (lifting_ > 0 || !answered(menu, tapped_)) {
            settled_ = 0;
            return;
        }
        if (tapped_ < shot_.taps.size()) {
            press(menu, shot_.taps[tapped_]);
            return;
        }
        if (++settled_ == kSettleFrames) {
            complete_ = true;
            engine::SdlApplication::getRunning()->screenshotThisFrame();
        }
    }
    void press(engine::Node* scene, const std::string& name) {
        engine::Node* node = scene->findDescendantByName(name);
        if (node == nullptr) {
            return;  // not built yet
        }
        const engine::Size size = node->getContentSize();
        engine::Director* director = engine::Director::getInstance();
        view_ =
            director->convertToUI(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
        ++tapped_;
        director->getEventDispatcher()->queueTouchesBegan({static_cast<int>(tapped_)}, {view_});
        lifting_ = 2;
    }

    const Shot& shot_;
    std::size_t tapped_ = 0;
    int lifting_ = 0;
    int settled_ = 0;
    engine::Vec2 view_;
    bool complete_ = false;
};

class ProfileScreenshotTest : public stackvale::test::EngineTest {
  protected:
    void TearDown() override {
        TovHubService::GetInstance()->removeListener();
        EngineTest::TearDown();
    }

    /// A confirmed player with a best score that ranks among the seeded ones.
    bool preparePlayer() {
        TovHubService* service = TovHubService::GetInstance();
        bool finished = false;
        bool confirmed = false;
        service->processInitTOVHService([&](bool ok) {
            confirmed = ok;
            finished = true;
        });
        if (!runFramesUntil([&] { return finished; }) || !confirmed) {
            return false;
        }
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setBoolForKey("first_play_key", false);
        store->setIntegerForKey("best_score_key", 2000);
        store->flush();
        // The submission is not answered: ask for the entry until the score has reached it.
        stackvale::test::ListenerLog log;
        service->setListener(new stackvale::test::RecordingListener(log));
        service->requestSubmitAndForgetPlayerRecords({{0, 17, 2000}});
        const bool ranked = runFramesUntil([&] {
            const int asked = log.recordCalls;
            service->requestGetPlayerRecord(17);
            return runFramesUntil([&] { return log.recordCalls > asked; }) && log.record.rank > 0;
        });
        service->removeListener();
        return ranked;
    }
};

TEST_F(ProfileScreenshotTest, TheRecordIconAndBothFullLeaderboardsArePictured) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
    stackvale::test::PlayerServiceFixture players({"--seed-players", "40"});
    ASSERT_TRUE(players.started()) << players.error();
    TovHubService::GetInstance()->configure(players.settings());
    ASSERT_TRUE(preparePlayer());
    engine::Director::getInstance()->reset();

    const Shot shots[] = {
        {"record_icon", {}},
        {"leaderboard_best_score", {"playerRecordIconButton"}},
        {"leaderboard_population", {"playerRecordIconButton", "populationTab"}},
    };
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        GameDataManager::GetInstance()->loadGameConfigures();
        engine::SdlApplicationOptions options;
        options.windowSize = {540.f, 960.f};
        options.screenshotPath = folder + "/profile_" + shot.name + ".png";
        options.screenshotFrames = kFrameLimit;
        options.sound = false;
        std::filesystem::remove(options.screenshotPath);
        ProfileShotApp delegate(shot);
        engine::SdlApplication application(delegate, options);
        ASSERT_EQ(application.run(), 0);
        EXPECT_TRUE(delegate.complete()) << "the service's answers did not all arrive in time";

        SDL_Surface* picture = IMG_Load(options.screenshotPath.c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, 540);
        SDL_FreeSurface(picture);
        TovHubService::GetInstance()->removeListener();
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
