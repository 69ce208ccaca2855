// Pictures of the profile editor, the registry layer and the editor's alerts in a real window for
// a person to look at. Each shot opens the menu of a confirmed player, goes to the leaderboard
// and its editor as a player would, and keeps the window's picture once the screen has settled
// (screenshots/editor_<shot>.png in the build folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data_manager.h"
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
#include "tests/desktop/window/window_screenshot_runner.h"
#include "tests/support/player_service_fixture.h"

namespace {

/// Enough frames for the service's answers however slow the machine; shots end sooner.
constexpr int kFrameLimit = 3000;
/// Frames a shot waits once its screen is complete, for springs and scrolls to end.
constexpr int kSettleFrames = 40;

using stackvale::test::actWhen;
using stackvale::test::ShotStep;
using stackvale::test::tapWhen;

struct Shot {
    const char* name;
    std::vector<ShotStep> steps;
    stackvale::test::SceneCheck done;
    /// Whether the picture is of an alert; in any other an alert covers what it should show.
    bool ofAnAlert = false;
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
std::vector<ShotStep> openEditor() {
    return {
        tapWhen([](engine::Node* menu) { return menu->findDescendantByName("playerRecordIcon"); },
                "playerRecordIconButton"),
        tapWhen(leaderboardLoaded, "leaderboardAvatarButton")};
}
std::vector<ShotStep> openEditorOn(std::vector<ShotStep> more) {
    std::vector<ShotStep> steps = openEditor();
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

class PlayerSettingScreenshotTest : public stackvale::test::WindowScreenshotTest {
  protected:
    void TearDown() override {
        TovHubService::GetInstance()->removeListener();
        WindowScreenshotTest::TearDown();
    }
};

TEST_F(PlayerSettingScreenshotTest, TheEditorOnEachTabTheRegistryLayerAndEachAlertArePictured) {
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
         alertShown,
         true},
        {"alert_save_failed",
         openEditorOn({actWhen(editorShown, [](engine::Node*) { useService(stoppedService); }),
                       tab(TovHubPlayerSettingLayer::kSaveButtonName)}),
         alertShown, true},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        useService(runningService);
        engine::KeyValueStore::getInstance()->setBoolForKey("TOVHUB_CONFIRM_KEY", true);
        GameDataManager::GetInstance()->loadGameConfigures();
        // The last check comes on the frame kept, so it says what the picture shows.
        bool alertInPicture = false;
        const auto done = [&shot, &alertInPicture](engine::Node* menu) {
            alertInPicture = alertShown(menu);
            return shot.done(menu);
        };
        stackvale::test::SteppedShotApp app([] { return MainMenuScene::createScene(); }, shot.steps,
                                            done, kSettleFrames);
        const std::string file = std::string("editor_") + shot.name;
        ASSERT_NO_FATAL_FAILURE(stackvale::test::takeWindowScreenshot(app, {file, kFrameLimit}));
        const bool registry = std::string(shot.name) == "registry";
        EXPECT_TRUE(registry || app.complete()) << "the screen did not settle in time";
        EXPECT_TRUE(shot.ofAnAlert || !alertInPicture)
            << "an alert (the player service failing) covers the screen in " << file << ".png";
        TovHubService::GetInstance()->removeListener();
        engine::Director::getInstance()->reset();
    }
    runningService = nullptr;
    stoppedService = nullptr;
}

}  // namespace
