// The main menu and the player service on loopback: each menu submits the best results and asks
// for the player's own best-score entry.
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_alert_layer.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "profile/tov_hub_player_record_icon.h"
#include "service/tov_hub_service.h"
#include "tests/support/main_menu_fixture.h"
#include "tests/support/player_service_fixture.h"
#include "ui/popup.h"

namespace stackvale::test {
namespace {

// The whole suite talks to one service fixture, built before the first test and deleted after the
// last. A test that needs a different service makes a local fixture and calls configure again,
// which is why SetUp points the singleton back at the shared one every time.
class MainMenuServiceTest : public MainMenuTest {
  protected:
    static void SetUpTestSuite() { service_ = new PlayerServiceFixture; }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }
    void SetUp() override {
        MainMenuTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test waits for a
        // service that did not start.
        ASSERT_TRUE(service_->started()) << service_->error();
        TovHubService::GetInstance()->configure(service_->settings());
    }
    void TearDown() override {
        // The service is a singleton and outlasts the test, so its listener is dropped here, ahead
        // of the base class's own teardown.
        TovHubService::GetInstance()->removeListener();
        MainMenuTest::TearDown();
    }

    // Turns the callback of the registration into a plain answer by running frames until it has
    // been called. Two flags are needed because false has two causes: the service answered with a
    // refusal, or the wait ended with no answer at all.
    bool confirmPlayer() {
        bool confirmed = false;
        bool finished = false;
        TovHubService::GetInstance()->processInitTOVHService([&](bool ok) {
            confirmed = ok;
            finished = true;
        });
        return runFramesUntil([&] { return finished; }) && confirmed;
    }

    static PlayerServiceFixture* service_;
};

PlayerServiceFixture* MainMenuServiceTest::service_ = nullptr;

TEST_F(MainMenuServiceTest, AConfirmedPlayersMenuSubmitsTheBestScoreAndReceivesItsOwnEntry) {
    ASSERT_TRUE(confirmPlayer());
    storeReturningPlayer();
    // The score has to be in the store before the menu opens, since opening it is what sends the
    // stored best.
    engine::KeyValueStore::getInstance()->setIntegerForKey("best_score_key", 321);
    MainMenuScene* menu = openMenu();
    // The record is an optional that stays empty until the reply arrives some frames later, so
    // this wait must pass before the record is read below.
    ASSERT_TRUE(runFramesUntil([menu] { return menu->playerRecord.has_value(); }));
    EXPECT_TRUE(menu->playerRecord->isMine);
    // Asked for once the submission is in: the entry holds the score at once.
    EXPECT_EQ(menu->playerRecord->value, 321);
}

TEST_F(MainMenuServiceTest, AfterANewBestTheMenusRecordIsTheNewOne) {
    // Others to rank against, and a submission slower than the request for the record.
    PlayerServiceFixture others({"--seed-players", "40", "--slow-submit", "1000"});
    ASSERT_TRUE(others.started()) << others.error();
    // The player has to be confirmed with this service and not the shared one, so configure comes
    // before confirmPlayer.
    TovHubService::GetInstance()->configure(others.settings());
    ASSERT_TRUE(confirmPlayer());
    storeReturningPlayer();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A score of 1 leaves room for seeded players above, so the first rank is worse than 1 and the
    // later rise to 1 can be seen.
    store->setIntegerForKey("best_score_key", 1);
    MainMenuScene* menu = openMenu();
    ASSERT_TRUE(runFramesUntil([menu] { return menu->playerRecord.has_value(); }));
    EXPECT_EQ(menu->playerRecord->value, 1);
    EXPECT_GT(menu->playerRecord->rank, 1);

    // A round, and the menu again with a best above everyone's.
    ASSERT_TRUE(tapAndWait("startButton", 0.1));
    // Stored before the second menu opens, so that menu submits it. The value still fits a signed
    // 32-bit integer, whose limit is 2147483647.
    store->setIntegerForKey("best_score_key", 2000000000);
    engine::Director::getInstance()->reset();  // the round ends as the program would end it
    menu = openMenu();
    ASSERT_TRUE(runFramesUntil([menu] { return menu->playerRecord.has_value(); }));
    // With the submission slowed down, a record requested too early would still hold the value 1
    // and the old rank. These checks therefore fail if the menu stops waiting for its submission.
    EXPECT_EQ(menu->playerRecord->value, 2000000000);
    EXPECT_EQ(menu->playerRecord->rank, 1);
    EXPECT_EQ(textOf("playerRecordIconRank"), "1");
}

TEST_F(MainMenuServiceTest, TheRecordIconStandsUpperRightAndOpensTheLeaderboard) {
    ASSERT_TRUE(confirmPlayer());
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    ASSERT_TRUE(runFramesUntil([menu] { return menu->playerRecordIcon != nullptr; }));
    TovHubPlayerRecordIcon* icon = menu->playerRecordIcon;
    // The icon is placed in tenths of the service panel's width. With a panel 300 wide, b is 30
    // and the icon stands 60 left of the visible area's right edge and 129 below its top.
    const float b = menu->layout.servicePanelWidth / 10.f;
    EXPECT_EQ(icon->getParent(), menu);
    EXPECT_EQ(icon->getLocalZOrder(), 11);
    EXPECT_EQ(
        icon->getPosition(),
        engine::Vec2(menu->layout.visibleOrigin.x + menu->layout.visibleSize.width - 2.f * b,
                     menu->layout.visibleOrigin.y + menu->layout.visibleSize.height - 4.3f * b));
    EXPECT_EQ(TovHubPlayerRecordIcon::gamePlayerRecord.nickName, menu->playerRecord->nickName);

    ASSERT_TRUE(tapAndWait("playerRecordIconButton", 0.1));
    auto* leaderboard = dynamic_cast<TovHubLeaderboardLayer*>(findNode("leaderboardLayer"));
    ASSERT_NE(leaderboard, nullptr);
    EXPECT_EQ(leaderboard->getParent(), menu);
    // One above the icon's 11, so the leaderboard covers the icon that opened it.
    EXPECT_EQ(leaderboard->getLocalZOrder(), 12);
    ASSERT_TRUE(runFramesUntil([&] { return findNode("ownEntry") != nullptr; }));
    ASSERT_TRUE(tapAndWait("leaderboardBackButton", 0.1));
    EXPECT_EQ(findNode("leaderboardLayer"), nullptr);
    EXPECT_EQ(TovHubService::GetInstance()->getListener(), nullptr)
        << "closing leaves no listener behind";
    EXPECT_EQ(runningMenu(), menu);
}

TEST_F(MainMenuServiceTest, TheRecordIconStaysUnderTheFirstLaunchHowToPlay) {
    ASSERT_TRUE(confirmPlayer());
    MainMenuScene* menu = openMenu();  // a first launch: the how-to-play pages open
    ASSERT_NE(findNode("htpPopup"), nullptr);
    // The icon arrives with the service's reply, when the pages are already open, so its order and
    // not its time of adding must keep it beneath them.
    ASSERT_TRUE(runFramesUntil([menu] { return menu->playerRecordIcon != nullptr; }));
    auto* layer = menu->popup->getParent();  // the dark layer the how-to-play stands on
    EXPECT_GT(layer->getLocalZOrder(), menu->playerRecordIcon->getLocalZOrder());
    // The tap lands where the icon stands, but the pages above must take it: no leaderboard opens
    // and they stay up.
    ASSERT_TRUE(tapAndWait("playerRecordIconButton", 0.5));
    EXPECT_EQ(findNode("leaderboardLayer"), nullptr);
    EXPECT_NE(findNode("htpPopup"), nullptr);
}

TEST_F(MainMenuServiceTest, APlayerNotYetConfirmedIsRegisteredBeforeTheLeaderboardOpens) {
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    EXPECT_FALSE(TovHubService::GetInstance()->getServiceStatus());
    // confirmPlayer is left out on purpose here, so this call has to register the player first and
    // open the layer only after that succeeds.
    menu->showLeaderboard();
    ASSERT_TRUE(runFramesUntil([&] { return findNode("leaderboardLayer") != nullptr; }));
    // The confirmation must also reach the key-value store, not just the status held by the
    // service object.
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("TOVHUB_CONFIRM_KEY", false));
    ASSERT_TRUE(runFramesUntil([&] { return findNode("ownEntry") != nullptr; }));
}

TEST_F(MainMenuServiceTest, ARegistrationThatFailsTellsThePlayerOnTheMenu) {
    // Starting the service and then stopping it gives settings that are well formed but lead to
    // nothing that answers.
    PlayerServiceFixture stopped;
    ASSERT_TRUE(stopped.started()) << stopped.error();
    stopped.stop();  // cleanly or not, nothing answers there any more
    TovHubService::GetInstance()->configure(stopped.settings());
    storeReturningPlayer();
    MainMenuScene* menu = openMenu();
    menu->showLeaderboard();
    ASSERT_TRUE(
        runFramesUntil([&] { return findNode(TovHubAlertLayer::kTitleName) != nullptr; }, 15.0));
    EXPECT_EQ(textOf(TovHubAlertLayer::kTitleName), "NETWORK ERROR");
    EXPECT_EQ(textOf(TovHubAlertLayer::kMessageName),
              "Cannot connect to server, please try again later");
    EXPECT_EQ(findNode("leaderboardLayer"), nullptr);
    // Closing the alert only returns to the menu; it must not go on to open the leaderboard.
    ASSERT_TRUE(tapAndWait(TovHubAlertLayer::kCloseButtonName, 0.1));
    EXPECT_EQ(findNode(TovHubAlertLayer::kTitleName), nullptr);
    EXPECT_EQ(findNode("leaderboardLayer"), nullptr);
    EXPECT_EQ(runningMenu(), menu);
    // A failed registration must leave the stored flag unset, or the player would count as
    // confirmed without being registered.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("TOVHUB_CONFIRM_KEY", false));
}

}  // namespace
}  // namespace stackvale::test
