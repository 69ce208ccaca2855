// How a build-tower round ends: a fall with or without its one continue per step, a video closed
// early, the countdown running out, leaving by the pause popup, and what the finished round
// refuses to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildtower/build_tower_scene.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "menu/main_menu_scene.h"
#include "tests/buildtower/build_tower_fixture.h"

namespace stackvale::test {
namespace {

class BuildTowerEndingTest : public BuildTowerTest {
  protected:
    /// Continues from the open danger popup and lets the video run to its end.
    bool continueWithVideo(BuildTowerScene* round) {
        runSeconds(0.5);  // the popup has sprung open
        return tapNode("continueButton") && watchVideo() &&
               runUntil([round] { return round->phase() != RoundPhase::fallen; }, 3.0);
    }
    using Popups = std::vector<std::string>;
};

TEST_F(BuildTowerEndingTest, AFallOnTheFirstDropWithoutAVideoEndsWithAnEmptyBuilding) {
    BuildTowerScene* round = startRound(0, 0.0);
    // The crane waits over the ground block for the first drop; moved aside, it stands for a
    // first floor that misses the tower.
    ASSERT_TRUE(waitForFloor());
    const engine::Vec2 crane = round->floorHolder()->getPosition();
    round->floorHolder()->setPosition(
        engine::Vec2(round->layout.visibleOrigin.x + round->layout.unit, crane.y));
    driver_.tap(engine::Vec2(round->layout.visibleOrigin.x + round->layout.visibleSize.width / 2.f,
                             crane.y - 6.f * round->layout.unit));
    ASSERT_TRUE(waitForPopup("buildFinish"));
    EXPECT_EQ(RoundLog::current().popups, Popups{"buildFinish"});
    EXPECT_EQ(textOf("resultFloorsLabel"), "0 / 40 floors");
    EXPECT_EQ(textOf("resultPeopleLabel"), "0 / 400 people");
    expectFinishedBuilding(0, 0);
    EXPECT_EQ(GameDataManager::GetInstance()->numberOfRound, 1);
    EXPECT_EQ(round->floorHolder(), nullptr);
}

TEST_F(BuildTowerEndingTest, ASecondFallInTheSameStepEndsTheRoundEvenWithAVideo) {
    BuildTowerScene* round = startRound(0, 1.0);
    ASSERT_TRUE(landThenFallIntoDanger());
    EXPECT_FALSE(round->continueAvailable);
    ASSERT_TRUE(continueWithVideo(round));
    EXPECT_EQ(RoundLog::current().continues, 1);
    // The column stands on the ground block; the fallen floor on top earned nothing.
    ASSERT_EQ(round->floors.size(), 3u);
    EXPECT_NEAR(
        (round->floors[2]->getPositionY() - round->layout.visibleOrigin.y) / round->layout.unit,
        11.f, 0.01f);
    EXPECT_EQ(round->floorsBuilt, 1);

    ASSERT_TRUE(landPerfectly());
    ASSERT_TRUE(runUntil(videoLoaded, 3.0));
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(waitForPopup("buildFinish"));
    EXPECT_EQ(RoundLog::current().popups, (Popups{"danger", "buildFinish"}));
    expectFinishedBuilding(2, 20);
}

TEST_F(BuildTowerEndingTest, TheContinueComesBackWithTheNextStepAndTheCountdownEndsTheRound) {
    BuildTowerScene* round = startRound(0, 1.0);
    ASSERT_TRUE(landThenFallIntoDanger());
    ASSERT_TRUE(continueWithVideo(round));
    for (int landing = 2; landing <= 20; ++landing) {
        ASSERT_TRUE(landPerfectly()) << landing;
    }
    ASSERT_TRUE(waitForFloor());
    EXPECT_EQ(round->widthLevel, 1);
    EXPECT_TRUE(round->continueAvailable);
    ASSERT_TRUE(runUntil(videoLoaded, 3.0));
    ASSERT_TRUE(dropToFall());
    ASSERT_TRUE(runUntil([] { return RoundLog::current().popups.size() == 2; }, 10.0));
    EXPECT_EQ(RoundLog::current().popups, (Popups{"danger", "danger"}));
    // Nobody continues: pop-in, five seconds of countdown, shrink.
    runSeconds(6.2);
    EXPECT_EQ(RoundLog::current().popups, (Popups{"danger", "danger", "buildFinish"}));
    expectFinishedBuilding(20, 200);
}

TEST_F(BuildTowerEndingTest, AContinueVideoClosedBeforeItsRewardEndsTheRound) {
    BuildTowerScene* round = startRound(0, 1.0);
    ASSERT_TRUE(landThenFallIntoDanger());
    runSeconds(0.5);
    ASSERT_TRUE(tapNode("continueButton"));
    ASSERT_TRUE(closeVideoEarly());
    ASSERT_TRUE(waitForPopup("buildFinish", 2.0));
    EXPECT_EQ(RoundLog::current().continues, 0);
    expectFinishedBuilding(1, 10);
    EXPECT_EQ(round->floorHolder(), nullptr);
}

TEST_F(BuildTowerEndingTest, LeavingByThePausePopupCountsNoRoundAndLeavesTheOrderUnfinished) {
    startRound(0, 0.0);
    for (int landing = 0; landing < 3; ++landing) {
        ASSERT_TRUE(landPerfectly());
    }
    runSeconds(1.0);  // the bottom bar has slid in
    ASSERT_TRUE(tapNode("pauseButton"));
    ASSERT_TRUE(tapNode("homeButton"));
    EXPECT_NE(dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    EXPECT_EQ(data->numberOfRound, 0);
    EXPECT_EQ(data->pendingBuilding.towerId, 0);
    EXPECT_EQ(data->pendingBuilding.floors, -1);  // no finished building waits
    EXPECT_EQ(data->pendingBuilding.population, 0);
    EXPECT_FALSE(opened("buildFinish"));
}

TEST_F(BuildTowerEndingTest, ASlowDownPassThatEndsAfterTheFallFindsNoCraneAndThePopupWaitsForIt) {
    BuildTowerScene* round = startRound(0, 0.0);
    for (int landing = 0; landing < 3; ++landing) {
        ASSERT_TRUE(landPerfectly());
    }
    runSeconds(1.0);
    GameDataManager* data = GameDataManager::GetInstance();
    const int coins = data->totalCoin;
    ASSERT_TRUE(dropToFall());
    // Bought while the floor falls, its pass still crossing when the floor is out.
    ASSERT_TRUE(runUntil(
        [round] {
            return round->floors.back()->getPositionY() <
                   round->layout.visibleOrigin.y + 10.f * round->layout.unit;
        },
        5.0));
    ASSERT_TRUE(tapNode("slowDownButton"));
    ASSERT_TRUE(runUntil([round] { return round->roundFinished(); }, 5.0));
    EXPECT_EQ(round->floorHolder(), nullptr);
    EXPECT_FALSE(opened("buildFinish"));  // the pass is still crossing
    ASSERT_TRUE(waitForPopup("buildFinish", 3.0));
    EXPECT_EQ(data->totalCoin, coins - 500);
    EXPECT_EQ(data->pendingBuilding.floors, 3);
}

TEST_F(BuildTowerEndingTest, OnceFinishedAHeldTouchTheBoostersAndThePauseDoNothing) {
    BuildTowerScene* round = startRound(0, 0.0);
    ASSERT_TRUE(waitForFloor());
    const engine::Vec2 at(round->layout.visibleOrigin.x + round->layout.visibleSize.width / 2.f,
                          round->floorHolder()->getPosition().y - 6.f * round->layout.unit);
    const int finger = driver_.touchDown(at);  // taken: the crane carries
    round->processAddBuilding();
    EXPECT_EQ(round->floorHolder(), nullptr);
    driver_.touchUp(finger, at);
    driver_.tap(at);
    EXPECT_EQ(round->floors.size(), 1u);  // nothing was dropped

    GameDataManager* data = GameDataManager::GetInstance();
    const int coins = data->totalCoin;
    round->buyTargetBooster();
    round->buySlowDownBooster();
    round->showPausePopup();
    EXPECT_EQ(data->totalCoin, coins);
    EXPECT_EQ(round->aimingGuide, nullptr);
    EXPECT_EQ(findNode("homeButton"), nullptr);
    round->processAddBuilding();  // a second ending changes nothing
    runSeconds(1.0);
    EXPECT_EQ(RoundLog::current().popups, Popups{"buildFinish"});
    EXPECT_EQ(data->numberOfRound, 1);
}

}  // namespace
}  // namespace stackvale::test
