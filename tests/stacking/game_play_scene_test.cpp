// The quick game played as a player plays it: taps on the screen, the frames running.
#include "stacking/game_play_scene.h"

#include <gtest/gtest.h>

#include "data/game_data_manager.h"
#include "stacking/round_log.h"
#include "tests/support/quick_game_fixture.h"

namespace stackvale::test {
namespace {

class GamePlaySceneTest : public QuickGameTest {};

TEST_F(GamePlaySceneTest, FirstDropFallsOntoTheFirstFloorAndTheCraneThenTravelsLeft) {
    GamePlayScene* game = startGame();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->floors.size(), 2u);
    const float centre = game->visibleOrigin.x + game->visibleSize.width / 2.f;
    EXPECT_FLOAT_EQ(game->floorHolder->getPosition().x, centre);
    EXPECT_TRUE(game->floorHolder->isOnCarrying());
    const int coinsBefore = GameDataManager::GetInstance()->totalCoin;

    driver_.tap({centre, game->floorHolder->getPosition().y - 6.f * game->unit});
    EXPECT_FALSE(game->floorHolder->isOnCarrying());
    ASSERT_EQ(game->floors.size(), 3u);
    runSeconds(0.5);
    EXPECT_LT(game->floorHolder->getPosition().x, centre);
    EXPECT_EQ(game->holderMotion, HolderMotion::toLeft);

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
    EXPECT_LE(game->floorHolder->getPosition().x, game->leftLimit + 0.5f);
    EXPECT_EQ(game->holderMotion, HolderMotion::toRight);
}

}  // namespace
}  // namespace stackvale::test
