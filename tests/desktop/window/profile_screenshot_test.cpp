// Pictures of the player's profile on the menu for a person to look at: the record icon in the
// upper right, and both leaderboards full (the local player service seeded with forty players,
// this player ranked among them). Each shot opens the menu on the same store, taps its way to
// what it shows and keeps the window's picture once that has arrived from the service
// (screenshots/profile_<shot>.png in the build folder).
#include <gtest/gtest.h>

#include <vector>

#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/scroll_view.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "service/tov_hub_service.h"
#include "tests/desktop/window/window_screenshot_runner.h"
#include "tests/support/player_service_fixture.h"
#include "tests/support/recording_service_listener.h"

namespace {

using stackvale::test::tapWhen;

/// Enough frames for the service's answers however slow the machine; shots end sooner.
constexpr int kFrameLimit = 3000;
/// Frames a shot waits once its picture is complete, for the last springs and scrolls.
constexpr int kSettleFrames = 45;

struct Shot {
    const char* name;
    std::vector<stackvale::test::ShotStep> steps;
    stackvale::test::SceneCheck done;
};

TovHubLeaderboardLayer* leaderboardOf(engine::Node* menu) {
    return dynamic_cast<TovHubLeaderboardLayer*>(menu->findDescendantByName("leaderboardLayer"));
}

bool recordIconShown(engine::Node* menu) {
    return static_cast<MainMenuScene*>(menu)->playerRecordIcon != nullptr;
}

/// The leaderboard with the player's own entry, with nothing still on its way.
bool leaderboardComplete(engine::Node* menu) {
    TovHubLeaderboardLayer* layer = leaderboardOf(menu);
    return layer != nullptr && layer->loadingIndicator != nullptr &&
           !layer->loadingIndicator->isVisible() && !layer->list->isAutoScrolling() &&
           layer->list->getChildByName("ownEntry") != nullptr;
}

class ProfileScreenshotTest : public stackvale::test::WindowScreenshotTest {
  protected:
    void TearDown() override {
        TovHubService::GetInstance()->removeListener();
        WindowScreenshotTest::TearDown();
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
    stackvale::test::PlayerServiceFixture players({"--seed-players", "40"});
    ASSERT_TRUE(players.started()) << players.error();
    TovHubService::GetInstance()->configure(players.settings());
    ASSERT_TRUE(preparePlayer());
    engine::Director::getInstance()->reset();

    const auto openLeaderboard = tapWhen(recordIconShown, "playerRecordIconButton");
    const Shot shots[] = {
        {"record_icon", {}, recordIconShown},
        {"leaderboard_best_score", {openLeaderboard}, leaderboardComplete},
        {"leaderboard_population",
         {openLeaderboard, tapWhen(leaderboardComplete, "populationTab")},
         leaderboardComplete},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        GameDataManager::GetInstance()->loadGameConfigures();
        stackvale::test::SteppedShotApp app([] { return MainMenuScene::createScene(); }, shot.steps,
                                            shot.done, kSettleFrames);
        ASSERT_NO_FATAL_FAILURE(stackvale::test::takeWindowScreenshot(
            app, {std::string("profile_") + shot.name, kFrameLimit}));
        EXPECT_TRUE(app.complete()) << "the service's answers did not all arrive in time";
        TovHubService::GetInstance()->removeListener();
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
