// Falls, the danger popup and its continue, the game-over popup and the way back to the menu.
#include <gtest/gtest.h>

#include "ads/ads_helper.h"
#include "data/game_data_manager.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "stacking/game_play_scene.h"
#include "stacking/round_log.h"
#include "tests/support/quick_game_fixture.h"

namespace stackvale::test {
namespace {

// Adds waiting for popups and continuing after a fall to the quick-game fixture. The tests follow
// the round through RoundLog, which notes popups, landings and continues as they happen.
class GamePlayEndingTest : public QuickGameTest {
  protected:
    // Looks through the round's log and not the scene, so a popup that has since closed still
    // counts as opened.
    bool popupOpened(const std::string& name) const {
        for (const std::string& popup : RoundLog::current().popups) {
            if (popup == name) {
                return true;
            }
        }
        return false;
    }
    // Runs the game until the popup is logged or the time is up. It returns at once for a popup
    // that opened earlier in the round.
    bool waitForPopup(const std::string& name, double seconds = 20.0) {
        return runUntil([this, name] { return popupOpened(name); }, seconds);
    }
    bool videoLoaded() const { return AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED; }
    /// Continues after a fall and waits until the column has lined up (floors still static).
    std::vector<float> continueAndReadColumn(GamePlayScene* game) {
        runSeconds(0.5);  // the popup has sprung open
        EXPECT_TRUE(tapNode("continueButton"));
        EXPECT_TRUE(watchVideo());
        std::vector<float> heights;
        // The phase leaves fallen once the column stands, which is the moment to read it: soon
        // after, the tower scrolls and the heights change.
        EXPECT_TRUE(runUntil([game] { return game->phase() != RoundPhase::fallen; }, 3.0));
        for (engine::Sprite* floor : game->floors) {
            // Sprite centres in units above the bottom of the visible area, which makes the
            // expected numbers independent of the screen size.
            heights.push_back((floor->getPositionY() - game->layout.visibleOrigin.y) /
                              game->layout.unit);
        }
        return heights;
    }
};

TEST_F(GamePlayEndingTest, AFallWithAVideoOffersTheContinueAndTheColumnStandsOnTheGroundBlock) {
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(runUntil([this] { return videoLoaded(); }, 3.0));
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("danger"));
    EXPECT_EQ(game->phase(), RoundPhase::fallen);
    EXPECT_FALSE(game->continueAvailable);
    ASSERT_NE(findNode("continueButton"), nullptr);

    // Ground block (5u), two floors and the fallen one, each on the real top of the one below.
    const std::vector<float> heights = continueAndReadColumn(game);
    ASSERT_EQ(heights.size(), 4u);
    // The block's centre is at half of its 5 units. Floors are 4 units high, so the first one's
    // centre is at 5 + 2 = 7 and the others follow 4 apart.
    EXPECT_NEAR(heights[0], 2.5f, 0.01f);
    EXPECT_NEAR(heights[1], 7.f, 0.01f);
    EXPECT_NEAR(heights[2], 11.f, 0.01f);
    EXPECT_NEAR(heights[3], 15.f, 0.01f);
    EXPECT_EQ(RoundLog::current().continues, 1);

    // Four sprites: it scrolls as after a landing and hands the next floor once still.
    ASSERT_TRUE(waitForFloor());
    // The scroll takes the lowest sprite away, leaving three.
    EXPECT_EQ(game->floors.size(), 3u);
    EXPECT_EQ(RoundLog::current().landings.size(), 1u);  // the fallen floor scores nothing

    // A second fall in the same step goes straight to the game-over popup.
    ASSERT_TRUE(runUntil([this] { return videoLoaded(); }, 3.0));
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("gameOver"));
    EXPECT_EQ(RoundLog::current().popups, (std::vector<std::string>{"danger", "gameOver"}));
}

TEST_F(GamePlayEndingTest, WithoutTheGroundBlockTheColumnStandsOnFloorHeights) {
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(waitForFloor());
    // After two landings the ground block has been scrolled away, which this test depends on: the
    // lowest sprite is now an ordinary floor.
    ASSERT_EQ(game->floors.size(), 3u);
    ASSERT_TRUE(videoLoaded());
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("danger"));
    const std::vector<float> heights = continueAndReadColumn(game);
    ASSERT_EQ(heights.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // With 4 unit floors from the bottom up, the centres are at 2, 6, 10 and 14.
        EXPECT_NEAR(heights[i], 4.f * (i + 0.5f), 0.01f) << i;
    }
}

TEST_F(GamePlayEndingTest, TheCountdownRunsOutAfter501TicksAndTheTowerFliesApart) {
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(runUntil([this] { return videoLoaded(); }, 3.0));
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("danger"));
    EXPECT_EQ(game->dangerCountdown, 500);
    // Pop-in 0.45 s, 501 ticks of 0.01 s, shrink 0.5 s.
    runSeconds(0.45 + 5.0);
    // 500 ticks have passed and the count stands at 0. It takes one more tick, to -1, to end the
    // offer, hence 501.
    EXPECT_NE(findNode("continueButton"), nullptr);
    runSeconds(0.01 + 0.5 + 0.05);
    EXPECT_EQ(game->dangerCountdown, -1);
    EXPECT_EQ(findNode("continueButton"), nullptr);
    ASSERT_TRUE(waitForPopup("gameOver", 10.0));
    EXPECT_TRUE(game->floors.empty());  // flown away
}

TEST_F(GamePlayEndingTest, AVideoClosedEarlyFallsBackToTheGameOverPopupWithTheTowerAsItFell) {
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(runUntil([this] { return videoLoaded(); }, 3.0));
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("danger"));
    runSeconds(0.5);
    ASSERT_TRUE(tapNode("continueButton"));
    ASSERT_TRUE(closeVideoEarly());
    // The short limit matters: this way goes to the popup without the tower flying apart first, so
    // the four sprites are still there.
    ASSERT_TRUE(waitForPopup("gameOver", 2.0));
    EXPECT_EQ(game->floors.size(), 4u);
    EXPECT_EQ(RoundLog::current().continues, 0);
}

// One way of claiming the round's diamonds. The name becomes part of the test's name, so it may
// hold letters, digits and underscores only.
struct RewardCase {
    const char* name;
    bool doubled;
    int paid;
};

class GameOverRewardTest : public GamePlayEndingTest,
                           public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GameOverRewardTest, ThirtySevenDiamondsPayHalfOrAllWithTheVideo) {
    const RewardCase& c = GetParam();
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(runUntil([this] { return videoLoaded(); }, 3.0));
    // Spends the continue beforehand, so the fall leads straight to the game-over popup although a
    // video is loaded. The video is still needed for the double button.
    game->continueAvailable = false;
    // Set after the landing, so that the landing's own diamonds do not add to it. An odd number
    // shows the rounding: 37 / 2 pays 18.
    game->roundDiamonds = 37;
    GameDataManager* data = GameDataManager::GetInstance();
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("gameOver", 10.0));
    runSeconds(0.5);  // sprung open
    // Read once the popup is open, so the differences below come from the claim alone.
    const int before = data->totalCoin;
    const int roundsBefore = data->numberOfRound;
    if (c.doubled) {
        ASSERT_TRUE(tapNode("doubleButton"));
        ASSERT_TRUE(watchVideo());
    } else {
        ASSERT_TRUE(tapNode("closeButton"));
    }
    // Stored when claimed, before the shower shows it.
    EXPECT_EQ(data->totalCoin, before + c.paid);
    EXPECT_EQ(data->numberOfRound, roundsBefore);  // counted when the popup opened
    ASSERT_TRUE(runUntil([] { return RoundLog::current().leftForMenu; }, 10.0));
    EXPECT_TRUE(RoundLog::current().gameOverPaid);
    EXPECT_EQ(data->totalCoin, before + c.paid);  // nothing added a second time
    // The scene change takes effect on the next frame. After it, game is just compared as an
    // address and not used.
    driver_.step();
    EXPECT_NE(running(), game);  // a new round (the menu, until it exists)
}

INSTANTIATE_TEST_SUITE_P(Rewards, GameOverRewardTest,
                         ::testing::Values(RewardCase{"halved", false, 18},
                                           RewardCase{"doubled", true, 37}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayEndingTest, WithoutAVideoTheRoundEndsAtOnceAndTheDoubleButtonWaits) {
    GamePlayScene* game = startGame(0.0);
    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("gameOver", 10.0));
    EXPECT_FALSE(popupOpened("danger"));
    auto* button = static_cast<engine::Button*>(findNode("doubleButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    // One perfect landing has earned 10 diamonds.
    EXPECT_EQ(game->roundDiamonds, 10);
}

TEST_F(GamePlayEndingTest, LeavingFromThePauseSavesTheBestResultsButNeverLowersThem) {
    struct Case {
        int storedBest;
    };
    // One stored score lies below what two landings earn and the other above it. The stored floor
    // of 2 is beaten in both cases, which shows that the two bests are saved independently.
    for (const Case c : {Case{10}, Case{5000}}) {
        SCOPED_TRACE(c.storedBest);
        GameDataManager* data = GameDataManager::GetInstance();
        data->bestScore = c.storedBest;
        data->bestFloor = 2;
        data->saveBest();
        startGame();
        ASSERT_TRUE(landPerfectly());
        ASSERT_TRUE(landPerfectly());
        runSeconds(1.0);  // the bottom bar has slid in
        // Taken before leaving, while the round's scene is still the running one.
        const int score = running()->score;
        ASSERT_TRUE(tapNode("pauseButton"));
        ASSERT_TRUE(tapNode("homeButton"));
        EXPECT_TRUE(RoundLog::current().leftForMenu);
        // Reads the stored values back, so the checks see what was saved and not what was left in
        // memory.
        data->loadGameConfigures();
        EXPECT_EQ(data->bestScore, c.storedBest < score ? score : c.storedBest);
        EXPECT_EQ(data->bestFloor, 4);
        // Both steps clear away this round before the next pass starts another one in the same
        // test.
        engine::Director::getInstance()->reset();
        AdsHelper::GetInstance()->removeAdsHelperListener();
    }
}

}  // namespace
}  // namespace stackvale::test
