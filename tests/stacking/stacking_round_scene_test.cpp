// What both rounds share, met through the quick game: boosters, pause, the HUD's bottom bar, the
// touch rules, the step change and the popups' coordination.
#include "stacking/stacking_round_scene.h"

#include <gtest/gtest.h>

#include "ads/ads_helper.h"
#include "buildtower/build_tower_scene.h"
#include "data/game_data_manager.h"
#include "engine/jni/java_static_caller.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "stacking/double_diamond_bar.h"
#include "stacking/game_play_scene.h"
#include "stacking/round_log.h"
#include "tests/support/quick_game_fixture.h"

namespace stackvale::test {
namespace {

// Adds two helpers to the quick-game fixture: one asks the round's log which popups have opened,
// the other brings the round to a state where the bottom bar's buttons can be tapped. Tests that
// tap such a button call revealHud first or make their own landings.
class StackingRoundTest : public QuickGameTest {
  protected:
    // Searches the log's whole list, so it stays true after the popup has closed: two slow-down
    // passes leave two entries. Whether a popup is still on screen is asked with findNode on one
    // of its buttons instead.
    bool opened(const std::string& name) const {
        for (const std::string& popup : RoundLog::current().popups) {
            if (popup == name) return true;
        }
        return false;
    }
    /// Two landings, so that the bottom bar has slid in.
    void revealHud() {
        // A fatal assertion returns from the function it stands in, which must therefore return
        // void. A failed landing here ends the helper, while the calling test runs on to its own
        // assertions.
        ASSERT_TRUE(landPerfectly());
        ASSERT_TRUE(landPerfectly());
        runSeconds(1.0);
    }
};

// Buys the aiming guide four times and the slow-down twice, and checks the balance, the next price
// and the label against each other.
TEST_F(StackingRoundTest, BoosterPricesRiseAndASecondTargetWhileShownIsFree) {
    GamePlayScene* game = startGame();
    revealHud();
    GameDataManager* data = GameDataManager::GetInstance();
    // Set after revealHud, so what its two landings paid is overwritten and doesn't enter the sums
    // below.
    data->totalCoin = 5000;
    const int start = data->totalCoin;
    // One paid guide per round of the loop: the first tap buys it, the second finds it shown and
    // is free, and the drop removes it, so the next round has to pay again.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitForFloor());
        ASSERT_TRUE(tapNode("targetButton"));
        ASSERT_NE(game->aimingGuide, nullptr);
        ASSERT_TRUE(tapNode("targetButton"));  // shown: costs nothing
        ASSERT_TRUE(landPerfectly());
        EXPECT_EQ(game->aimingGuide, nullptr);  // the drop took it away
    }
    // Adds up what the loop's landings paid. Entries 0 and 1 are revealHud's, earned before the
    // balance was set, so the sum starts at index 2. The logged diamonds are used rather than a
    // fixed figure, which keeps the check right whatever the landings earned.
    const int landed = RoundLog::current().landings.size() > 0 ? [&] {
        int sum = 0;
        for (std::size_t i = 2; i < RoundLog::current().landings.size(); ++i)
            sum += RoundLog::current().landings[i].diamonds;
        return sum;
    }()
                                                                : 0;
    // The first guide costs 50. Rising by 25 a time, four cost 50 + 75 + 100 + 125 = 350, and the
    // next price is the 150 expected below.
    EXPECT_EQ(data->totalCoin, start - 350 + landed);
    EXPECT_EQ(game->targetCost(), 150);
    EXPECT_EQ(game->targetPriceLabel()->getString(), "150");

    const int beforeSlow = data->totalCoin;
    ASSERT_TRUE(tapNode("slowDownButton"));
    EXPECT_EQ(game->floorHolder()->speedUps, 0);
    // The second tap has to wait for this, since the pass must be gone before another can be
    // bought.
    runSeconds(1.6);  // the pass crosses the screen
    ASSERT_TRUE(tapNode("slowDownButton"));
    // No floor lands between the two taps, so the balance changes by the prices alone: 500, then
    // 750, with 1000 shown for a third.
    EXPECT_EQ(data->totalCoin, beforeSlow - 500 - 750);
    EXPECT_EQ(game->slowDownPriceLabel()->getString(), "1000");
    EXPECT_EQ(RoundLog::current().popups, (std::vector<std::string>{"slowDown", "slowDown"}));
}

TEST_F(StackingRoundTest, WithoutEnoughDiamondsNothingIsBought) {
    GamePlayScene* game = startGame();
    revealHud();
    GameDataManager* data = GameDataManager::GetInstance();
    // Less than either first price, 50 for the guide and 500 for the slow-down. A refused tap must
    // leave the balance, both prices, the crane and the popup log as they were.
    data->totalCoin = 40;
    ASSERT_TRUE(tapNode("targetButton"));
    ASSERT_TRUE(tapNode("slowDownButton"));
    EXPECT_EQ(data->totalCoin, 40);
    EXPECT_EQ(game->targetCost(), 50);
    EXPECT_EQ(game->slowDownCost(), 500);
    EXPECT_EQ(game->aimingGuide, nullptr);
    EXPECT_TRUE(RoundLog::current().popups.empty());
}

TEST_F(StackingRoundTest, BottomBarButtonsOnASmallScreen) {
    // The frame size is set before the scene is created, so the layout is built for the small
    // screen from the start.
    engine::Director::getInstance()->setFrameSize({240.f, 320.f});
    GamePlayScene* game = startGame();
    EXPECT_FLOAT_EQ(game->layout.visibleSize.width, 240.f);
    EXPECT_FLOAT_EQ(game->layout.unit, 9.f);
    // The positions mirror each other about the centre at 120: 24.375 + 215.625 = 240 and 73.125 +
    // 166.875 = 240. Moving one button means moving its counterpart.
    const struct {
        const char* name;
        float x;
    } buttons[] = {{"targetButton", 24.375f},
                   {"slowDownButton", 73.125f},
                   {"pauseButton", 120.f},
                   {"freeCoinButton", 166.875f},
                   {"luckyWheelButton", 215.625f}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        engine::Node* node = findNode(button.name);
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPositionX(), button.x, 1e-3f);
    }
    EXPECT_FLOAT_EQ(game->bottomBar->getContentSize().width, 240.f);
}

TEST_F(StackingRoundTest, PauseSwitchesAreStoredAndTheRoundGoesOnMeanwhile) {
    GamePlayScene* game = startGame();
    revealHud();
    ASSERT_TRUE(tapNode("pauseButton"));
    ASSERT_TRUE(tapNode("soundButton"));
    ASSERT_TRUE(tapNode("musicButton"));
    GameDataManager* data = GameDataManager::GetInstance();
    EXPECT_FALSE(data->soundOn);
    EXPECT_FALSE(data->musicOn);
    // Read while the pause popup is still open: the round isn't halted by it, so half a second
    // later the crane must be elsewhere.
    const float x = game->floorHolder()->getPosition().x;
    runSeconds(0.5);
    EXPECT_NE(game->floorHolder()->getPosition().x, x);  // the crane kept sweeping
    ASSERT_TRUE(tapNode("backButton"));
    EXPECT_EQ(findNode("backButton"), nullptr);
    // Loads the settings again over the values in memory, so the two checks after it see what was
    // stored and not just what the switches set.
    data->loadGameConfigures();
    EXPECT_FALSE(data->soundOn);
    EXPECT_FALSE(data->musicOn);
}

TEST_F(StackingRoundTest, ASecondFingerNeverDropsFromAnEmptyCrane) {
    GamePlayScene* game = startGame();
    // Mid-screen and six units below the crane, a point on the open sky where a tap means a drop.
    const engine::Vec2 at(game->layout.visibleOrigin.x + game->layout.visibleSize.width / 2.f,
                          game->floorHolder()->getPosition().y - 6.f * game->layout.unit);
    const int first = driver_.touchDown(at);
    // The crane gets its edge while the finger is held: a second finger is taken then.
    game->canDrop = true;
    const int second = driver_.touchDown(at);
    driver_.touchUp(first, at);
    // The first lift has released the floor and the list holds three. The second lift comes while
    // the crane is empty and must leave that count alone; a fourth entry would be a drop from
    // nothing.
    ASSERT_EQ(game->floors.size(), 3u);
    driver_.touchUp(second, at);
    EXPECT_EQ(game->floors.size(), 3u);
    EXPECT_TRUE(waitForLanding(1));
}

// A finger on the sky, then a second one opens a popup or the slow-down pass: lifting the first
// under it drops nothing, and the round drops again once it is gone.
struct HeldFingerCase {
    bool buildTower;
    const char* button;
    const char* popup;
    const char* closeButton;  // none: the pass goes by itself
};

class HeldFingerTest : public StackingRoundTest,
                       public testing::WithParamInterface<HeldFingerCase> {};

TEST_P(HeldFingerTest, AFingerHeldFromBeforeThePopupDropsNothing) {
    const HeldFingerCase& c = GetParam();
    // The build-tower scene is given its order before it is created, and the ad network is
    // installed here because this branch doesn't go through startGame.
    if (c.buildTower) {
        Building order;
        order.towerId = 0;
        order.col = -1;
        GameDataManager::GetInstance()->pendingBuilding = order;
        installAdNetwork(1.0);
        runFirstScene(BuildTowerScene::createScene());
    } else {
        startGame();
    }
    // Taken as the base type, so the steps below run unchanged for both rounds.
    StackingRoundScene* round = runningRound();
    ASSERT_NE(round, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(landPerfectly());  // the bottom bar is in by the third
    }
    runSeconds(1.0);
    GameDataManager::GetInstance()->totalCoin = 5000;
    // The crane must hold a floor before the finger goes down, or the check that it still carries
    // one would prove nothing.
    ASSERT_TRUE(waitForFloor());

    const engine::Vec2 sky(round->layout.visibleOrigin.x + round->layout.visibleSize.width / 2.f,
                           round->floorHolder()->getPosition().y - 6.f * round->layout.unit);
    const int held = driver_.touchDown(sky);
    // A second touch while the first is still down. The popup opens between the first finger's
    // press and its lift, which is the order under test.
    ASSERT_TRUE(tapNode(c.button));
    ASSERT_TRUE(opened(c.popup));
    driver_.touchUp(held, sky);
    runSeconds(0.5);
    // Still carrying, and the log still at the three landings made above: the lift released
    // nothing.
    EXPECT_TRUE(round->floorHolder()->isOnCarrying());
    EXPECT_EQ(RoundLog::current().landings.size(), 3u);

    if (c.closeButton != nullptr) {
        ASSERT_TRUE(tapNode(c.closeButton));
    }
    // With the half second before it this makes 2 seconds, longer than the 1.6 the slow-down pass
    // is given elsewhere, so the case without a close button is clear by now as well.
    runSeconds(1.5);
    ASSERT_TRUE(landPerfectly());
}

INSTANTIATE_TEST_SUITE_P(
    BothRounds, HeldFingerTest,
    testing::Values(HeldFingerCase{false, "slowDownButton", "slowDown", nullptr},
                    HeldFingerCase{false, "pauseButton", "pause", "backButton"},
                    HeldFingerCase{false, "freeCoinButton", "freeDiamonds", "closeButton"},
                    HeldFingerCase{true, "slowDownButton", "slowDown", nullptr},
                    HeldFingerCase{true, "pauseButton", "pause", "backButton"}),
    [](const testing::TestParamInfo<HeldFingerCase>& info) {
        // Gives names such as quickGame_pause and buildTower_pause. Test names must be unique
        // within the suite and hold letters, digits and underscores, so a new case needs its own
        // pair of round and popup.
        return std::string(info.param.buildTower ? "buildTower_" : "quickGame_") + info.param.popup;
    });

// Every window shape, from a tall phone to an ultra-wide screen: the tower's new bottom floor
// stands on the visible bottom, after each scroll and after the step change, so good landings
// never end the round.
class WindowShapeTest : public StackingRoundTest,
                        public testing::WithParamInterface<engine::Size> {};

TEST_P(WindowShapeTest, GoodLandingsKeepTheRoundGoingThroughTheStepChange) {
    engine::Director::getInstance()->setFrameSize(GetParam());
    GamePlayScene* game = startGame(0.0);  // no video: no bonus popup, and a fall ends the round
    auto expectBottomFloorOnTheVisibleBottom = [game] {
        // The position is the sprite's centre, so half the height is taken off to reach its lower
        // edge. One unit of tolerance allows for rounding.
        const engine::Sprite* bottom = game->floors.front();
        EXPECT_NEAR(bottom->getPositionY() - bottom->getContentSize().height / 2.f,
                    game->layout.visibleOrigin.y, 1.f);
    };
    // Twenty landings fill the first step. The phase is checked after each, so a failure names the
    // landing at which the tower was lost.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(landPerfectly()) << "landing " << i;
        ASSERT_NE(game->phase(), RoundPhase::fallen) << "landing " << i;
        if (i == 7) {
            ASSERT_TRUE(waitForFloor());  // the scroll is over
            expectBottomFloorOnTheVisibleBottom();
        }
    }
    ASSERT_TRUE(runUntil([game] { return game->widthLevel == 1; }, 20.0));
    ASSERT_TRUE(waitForFloor());  // handed once the step change is over
    expectBottomFloorOnTheVisibleBottom();
    // These land on the narrower tower, which shows that the floors left by the step change can be
    // built on.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(landPerfectly()) << "landing after the step change " << i;
    }
    // Leaves time for a late fall or a game-over popup to show before both are ruled out.
    runSeconds(2.0);
    EXPECT_NE(game->phase(), RoundPhase::fallen);
    EXPECT_FALSE(opened("gameOver"));
}

INSTANTIATE_TEST_SUITE_P(FromTallToWide, WindowShapeTest,
                         testing::Values(engine::Size(540.f, 1260.f),   // 9:21
                                         engine::Size(540.f, 1170.f),   // 9:19.5
                                         engine::Size(540.f, 960.f),    // 9:16
                                         engine::Size(720.f, 720.f),    // 1:1
                                         engine::Size(960.f, 540.f),    // 16:9
                                         engine::Size(1100.f, 540.f),   // 2200 x 1080
                                         engine::Size(1260.f, 540.f)),  // 21:9
                         [](const testing::TestParamInfo<engine::Size>& info) {
                             // The cast to int drops the decimals, since to_string on a float
                             // would put a point in the name, which test names don't allow. The
                             // first shape becomes 540x1260.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(StackingRoundTest, AfterTwentyLandingsTheStepChangesWithTwoBonusFloors) {
    GamePlayScene* game = startGame();
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(landPerfectly()) << i;
    }
    // The twentieth floor is dropped and awaited separately, so the count is read at its landing.
    // It stands at 22 after 20 landings, as the round starts with two floors counted.
    ASSERT_TRUE(dropAt(0.f));
    ASSERT_TRUE(waitForLanding(20));
    EXPECT_EQ(game->floorCount, 22);
    ASSERT_TRUE(runUntil([game] { return game->widthLevel == 1; }, 20.0));
    ASSERT_TRUE(runUntil([this] { return opened("bonus"); }, 20.0));
    // Three more than the 22 above, while the list itself holds just three floors: floorCount runs
    // on over the whole round, and floors keeps those still in play.
    EXPECT_EQ(game->floorCount, 25);
    EXPECT_EQ(game->floors.size(), 3u);
    EXPECT_EQ(game->floorsPerStep, 20);
    EXPECT_EQ(game->floorsInStep, 0);
    EXPECT_EQ(game->stepCounter, 2);
    EXPECT_FLOAT_EQ(game->floorHolder()->sweepTime, 2.5f);
    EXPECT_EQ(game->floorHolder()->speedUps, 0);
    EXPECT_FLOAT_EQ(game->floors.back()->getContentSize().width, 7.f * game->layout.unit);
    EXPECT_EQ(game->bonusAmount, 5000);
    // Closing the bonus hands the crane its first 7-unit floor.
    runSeconds(0.5);
    // The crane stays empty until the bonus popup is closed, so the tap has to come before the
    // wait for a floor.
    ASSERT_TRUE(tapNode("closeButton"));
    ASSERT_TRUE(waitForFloor());
    EXPECT_FLOAT_EQ(game->floorHolder()->floorSize.width, 7.f * game->layout.unit);
    EXPECT_TRUE(game->continueAvailable);
}

TEST_F(StackingRoundTest, ThreePerfectLandingsStartTheDoubleModeAfterItsPopIn) {
    GamePlayScene* game = startGame();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(landPerfectly());
    }
    ASSERT_EQ(game->perfectStreak, 3);
    // The streak is still 3 right after the landing and is spent when the crane gets its next
    // floor, so the order of these checks matters.
    ASSERT_TRUE(waitForFloor());
    EXPECT_EQ(game->perfectStreak, 0);
    EXPECT_TRUE(game->doubleDiamondBar->isActive());
    EXPECT_EQ(game->diamondMultiplier, 1);  // not while the bar pops in
    // The pop-in ends between 0.75 and 0.85 seconds after the floor is handed over: the multiplier
    // is still 1 at the first reading and 2 at the second.
    runSeconds(0.75);
    EXPECT_EQ(game->diamondMultiplier, 1);
    runSeconds(0.1);
    EXPECT_EQ(game->diamondMultiplier, 2);
    ASSERT_TRUE(landPerfectly());
    const LandingRecord fourth = RoundLog::current().landings.back();
    // The division comes before the doubling: an accuracy of 100 pays 100 / 10 * 2 = 20.
    EXPECT_EQ(fourth.diamonds, fourth.accuracy / 10 * 2);
}

TEST_F(StackingRoundTest, AFallClosesThePausePopupBeforeTheDangerPopupOpens) {
    GamePlayScene* game = startGame();
    revealHud();
    // A loaded video is the condition for the danger popup, which offers to continue; without one
    // the round would go straight to its end.
    ASSERT_TRUE(AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED);
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(tapNode("pauseButton"));  // opened while the floor is falling
    ASSERT_NE(findNode("backButton"), nullptr);
    ASSERT_TRUE(runUntil([this] { return opened("danger"); }, 10.0));
    EXPECT_EQ(findNode("backButton"), nullptr);
    // The countdown runs out and the round ends: nothing is left hanging.
    ASSERT_TRUE(runUntil([this] { return opened("gameOver"); }, 15.0));
    EXPECT_EQ(game->phase(), RoundPhase::fallen);
}

TEST_F(StackingRoundTest, AHudButtonHeldWhenTheDangerPopupOpensPressesNothingOnLift) {
    startGame();
    revealHud();
    ASSERT_TRUE(AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED);
    ASSERT_TRUE(dropToFall());
    engine::Node* pause = findNode("pauseButton");
    ASSERT_NE(pause, nullptr);
    // Touches are given in world coordinates, so the button's centre, half its own size, is
    // converted from its local space.
    const engine::Vec2 onPause = pause->convertToWorldSpace(
        {pause->getContentSize().width / 2.f, pause->getContentSize().height / 2.f});
    const int held = driver_.touchDown(onPause);  // while the floor is falling
    ASSERT_TRUE(runUntil([this] { return opened("danger"); }, 10.0));
    driver_.touchUp(held, onPause);
    runSeconds(0.5);
    EXPECT_FALSE(opened("pause"));
    EXPECT_EQ(findNode("backButton"), nullptr);
    // The danger popup is still up as well: the lift neither opened the pause popup nor closed
    // this one.
    EXPECT_NE(findNode("continueButton"), nullptr);
}

// Follows one fall through the whole chain: the free-diamonds popup, the video, its reward, the
// shower, and then the game-over popup that leads to the menu.
TEST_F(StackingRoundTest, AFallDuringAFreeDiamondVideoWaitsForTheVideoAndItsShower) {
    GamePlayScene* game = startGame();
    revealHud();
    ASSERT_TRUE(AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED);
    GameDataManager* data = GameDataManager::GetInstance();
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(tapNode("freeCoinButton"));
    runSeconds(0.5);
    // Read after the popup has settled and before the video starts, so the difference is the
    // reward alone.
    const int before = data->totalCoin;
    ASSERT_TRUE(tapNode("videoButton"));
    ASSERT_TRUE(runUntil([this] { return network_->getShowingAdvert() != nullptr; }, 2.0));
    ASSERT_TRUE(runUntil([game] { return game->phase() == RoundPhase::fallen; },
                         3.0));  // fell during the video
    // The video in use, no other is loaded: no continue, and the game-over popup waits for the
    // video, the claim and the shower.
    ASSERT_TRUE(runUntil([this] { return network_->getShowingAdvert() == nullptr; }, 10.0));
    EXPECT_EQ(data->totalCoin, before + 5000);
    EXPECT_FALSE(opened("gameOver"));
    ASSERT_TRUE(runUntil([this] { return opened("gameOver"); }, 15.0));
    // The full list is compared, which also rules out a danger popup in between.
    EXPECT_EQ(RoundLog::current().popups, (std::vector<std::string>{"freeDiamonds", "gameOver"}));
    // The 5000 were credited when the video closed; the shower that follows must not add them
    // again.
    EXPECT_EQ(data->totalCoin, before + 5000);
    // The game-over popup is on its own layer and still leads on.
    runSeconds(0.5);
    ASSERT_TRUE(tapNode("closeButton"));
    ASSERT_TRUE(runUntil([] { return RoundLog::current().leftForMenu; }, 10.0));
}

TEST_F(StackingRoundTest, AVideoThatFailsToShowIsAVideoClosedWithoutReward) {
    GamePlayScene* game = startGame();
    revealHud();
    ASSERT_TRUE(tapNode("freeCoinButton"));
    runSeconds(0.5);
    const int before = GameDataManager::GetInstance()->totalCoin;
    // A Java side that cannot show the video: full screen false, and never a dismissal.
    engine::JavaStaticCaller::install(nullptr);
    ASSERT_TRUE(tapNode("videoButton"));
    // The round remembers which reward the video is out for. The value is set by the tap and must
    // be cleared by the failure report, or the round would go on waiting.
    EXPECT_EQ(game->videoOutFor(), VideoReward::freeDiamonds);
    // Called by hand in place of the Java side, which has been uninstalled and so reports nothing
    // itself.
    AdsHelper::GetInstance()->listener->ahlRewardedVideoDidFullScreen(false);
    EXPECT_EQ(game->videoOutFor(), std::nullopt);
    runSeconds(1.0);
    EXPECT_EQ(findNode("videoButton"), nullptr);  // the popup closed, its layer with it
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, before);
    // The fixture's network goes back in before the round continues, so that later ad calls have a
    // receiver again.
    engine::JavaStaticCaller::install(network_.get());
    ASSERT_TRUE(landPerfectly());  // the round goes on
}

}  // namespace
}  // namespace stackvale::test
