// The quick game played as a player plays it: taps on the screen, the frames running.
#include "stacking/game_play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/game_data_manager.h"
#include "engine/storage/durable_write_hook.h"
#include "stacking/round_log.h"
#include "tests/support/quick_game_fixture.h"

namespace stackvale::test {
namespace {

// Adds nothing to the quick-game fixture, which supplies startGame, dropAt, landPerfectly, the
// waits and the driver the tests below use.
class GamePlaySceneTest : public QuickGameTest {};

TEST_F(GamePlaySceneTest, FirstDropFallsOntoTheFirstFloorAndTheCraneThenTravelsLeft) {
    GamePlayScene* game = startGame();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->floors.size(), 2u);
    const float centre = game->layout.visibleOrigin.x + game->layout.visibleSize.width / 2.f;
    EXPECT_FLOAT_EQ(game->floorHolder()->getPosition().x, centre);
    EXPECT_TRUE(game->floorHolder()->isOnCarrying());
    const int coinsBefore = GameDataManager::GetInstance()->totalCoin;
    int writes = 0;
    // Installed after startGame, so that writes made while the scene is set up are not counted.
    engine::setDurableWriteHook([&writes](int) { ++writes; });

    // The tap lands six units below the hanging floor, at the crane's own x. The drop starts with
    // the crane at the centre, which is why the landing can be a perfect 100.
    driver_.tap({centre, game->floorHolder()->getPosition().y - 6.f * game->layout.unit});
    EXPECT_FALSE(game->floorHolder()->isOnCarrying());
    ASSERT_EQ(game->floors.size(), 3u);
    runSeconds(0.5);
    EXPECT_LT(game->floorHolder()->getPosition().x, centre);
    EXPECT_EQ(game->holderMotion(), HolderMotion::toLeft);

    ASSERT_TRUE(waitForLanding(1));
    const LandingRecord landing = RoundLog::current().landings.front();
    EXPECT_EQ(landing.accuracy, 100);
    EXPECT_EQ(landing.diamonds, 10);
    EXPECT_EQ(game->score, 100);
    EXPECT_EQ(game->floorCount, 3);
    EXPECT_EQ(game->roundDiamonds, 10);
    // Stored at the landing, while the flight is still on its way.
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, coinsBefore + 10);

    // The crane goes on to the left edge and takes the next floor there.
    ASSERT_TRUE(waitForFloor(5.0));
    // Half a point of slack, because the crane's last frame need not end exactly on the limit.
    EXPECT_LE(game->floorHolder()->getPosition().x, game->leftLimit() + 0.5f);
    EXPECT_EQ(game->holderMotion(), HolderMotion::toRight);
    // The hook holds a reference to the local count, so it is taken out while that variable is
    // still alive.
    engine::setDurableWriteHook({});
    EXPECT_EQ(writes, 1) << "one landing, one durable write";
}

}  // namespace
}  // namespace stackvale::test

namespace stackvale::test {
namespace {

TEST_F(GamePlaySceneTest, AnOffCentreLandingPaysLessAndEndsThePerfectStreak) {
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    EXPECT_EQ(game->perfectStreak, 1);
    // An offset of 15 % of the floor's width costs about 15 points, so the accuracy should be near
    // 85. The test takes 76 to 89 and derives the diamonds from the accuracy recorded, 85 giving
    // 8.
    ASSERT_TRUE(dropAt(0.15f * game->floorSizes[0].width));
    ASSERT_TRUE(waitForLanding(2));
    const LandingRecord landing = RoundLog::current().landings.back();
    EXPECT_LT(landing.accuracy, 90);
    EXPECT_GT(landing.accuracy, 75);
    EXPECT_EQ(landing.diamonds, landing.accuracy / 10);
    EXPECT_EQ(game->perfectStreak, 0);
    EXPECT_EQ(game->score, 100 + landing.accuracy);
}

TEST_F(GamePlaySceneTest, TheFirstScrollIsSevenUnitsAndLaterOnesFour) {
    GamePlayScene* game = startGame();
    ASSERT_TRUE(landPerfectly());
    EXPECT_FLOAT_EQ(game->scrolled, 0.f);  // three sprites: no scroll yet
    float firstScroll = 0.f;
    ASSERT_TRUE(dropAt(0.f));
    ASSERT_TRUE(runUntil(
        [&] {
            // The peak over all frames is kept, so the check does not depend on what scrolled
            // holds once the crane is carrying again.
            firstScroll = std::max(firstScroll, game->scrolled);
            return game->floorHolder()->isOnCarrying();
        },
        20.0));
    EXPECT_FLOAT_EQ(firstScroll, std::round(7.f * game->layout.unit));
    // Two sprites at the start and two drops make four; the scroll removes the ground block and
    // leaves three.
    EXPECT_EQ(game->floors.size(), 3u);  // the ground block has gone
    // The bottom floor now stands on the scene's bottom edge.
    EXPECT_FLOAT_EQ(game->floors.front()->getPositionY(), game->floorSizes[0].height / 2.f);

    float secondScroll = 0.f;
    ASSERT_TRUE(dropAt(0.f));
    ASSERT_TRUE(runUntil(
        [&] {
            // Until the third landing is logged, scrolled may still hold the seven units of the
            // scroll before, which would spoil the maximum.
            if (RoundLog::current().landings.size() < 3) {
                return false;
            }
            secondScroll = std::max(secondScroll, game->scrolled);
            return game->floorHolder()->isOnCarrying();
        },
        20.0));
    EXPECT_FLOAT_EQ(secondScroll, std::round(4.f * game->layout.unit));
}

TEST_F(GamePlaySceneTest, TheHudSlidesInWithTheFirstScroll) {
    GamePlayScene* game = startGame();
    // The bar waits 1.75 units below the visible bottom edge and ends the same distance above it.
    EXPECT_FLOAT_EQ(game->bottomBar->getPositionY(),
                    game->layout.visibleOrigin.y - 1.75f * game->layout.unit);
    ASSERT_TRUE(landPerfectly());
    EXPECT_FALSE(game->hubRevealed);
    // The second landing brings the first scroll, and that is what reveals the HUD; the first
    // landing left it hidden.
    ASSERT_TRUE(landPerfectly());
    EXPECT_TRUE(game->hubRevealed);
    // Gives the slide time to finish before the resting places are compared.
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(game->bottomBar->getPositionY(),
                    game->layout.visibleOrigin.y + 1.75f * game->layout.unit);
    EXPECT_FLOAT_EQ(game->progressFrame->getPositionX(),
                    game->layout.visibleOrigin.x + game->layout.unit);
}

}  // namespace
}  // namespace stackvale::test
