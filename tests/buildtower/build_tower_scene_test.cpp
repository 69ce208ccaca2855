// The build-tower round played as a player plays it: its start on the ground block, the people
// each landing adds, its HUD, and the five steps of an ordered tower.
#include "buildtower/build_tower_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "buildtower/build_tower_scene_ads_helper_listener.h"
#include "catalogue/catalogue.h"
#include "city/city_map_scene.h"
#include "engine/render/progress_timer.h"
#include "engine/scene/director.h"
#include "stacking/landing_maths.h"
#include "tests/buildtower/build_tower_fixture.h"

namespace stackvale::test {
namespace {

using BuildTowerSceneTest = BuildTowerTest;

// Orders tower 3 with no video to load and reads the round before any drop: one block in floors,
// the holder already carrying the first block picture, and the counters at zero.
TEST_F(BuildTowerSceneTest, TheRoundStartsOnTheGroundBlockAloneWithItsOwnHud) {
    BuildTowerScene* round = startRound(3, 0.0);
    ASSERT_NE(round, nullptr);
    ASSERT_EQ(round->floors.size(), 1u);
    EXPECT_EQ(round->floors[0]->getContentSize().width, 9.f * round->layout.unit);
    EXPECT_EQ(round->targetFloors, 55);
    EXPECT_EQ(round->floorsPerStep, 20);
    EXPECT_TRUE(round->floorHolder()->isOnCarrying());
    EXPECT_EQ(round->floorHolder()->floorSpritePath, towerFolders[3] + blockSpriteNames[0]);

    EXPECT_EQ(round->populationLabel->getString(), "0");
    EXPECT_EQ(round->floorsLabel->getString(), "0 / 55");
    EXPECT_EQ(round->towerNameLabel->getString(), towerNames[3]);
    EXPECT_FLOAT_EQ(round->progressFill->getPercentage(), 0.f);
    // s is the width of the strip left on either side of the middle five units, and the floors
    // label is centred in the right-hand strip. On a screen 20 units wide s is 7.5 units, so the
    // label stands 3.75 units from the right edge.
    const float s = (round->layout.visibleSize.width - 5.f * round->layout.unit) / 2.f;
    EXPECT_FLOAT_EQ(round->floorsLabel->getPositionX(), round->layout.visibleSize.width - s / 2.f);
    EXPECT_FLOAT_EQ(round->floorsLabel->getPositionY(), round->layout.unit);
    EXPECT_FLOAT_EQ(round->towerNameLabel->getPositionY(), 2.25f * round->layout.unit);
    // The quick game's score, floor counter, double bar and timed rewards are not here.
    for (const char* absent : {"freeCoinButton", "luckyWheelButton"}) {
        EXPECT_EQ(findNode(absent), nullptr) << absent;
    }
    EXPECT_NE(findNode("targetButton"), nullptr);
    EXPECT_NE(findNode("slowDownButton"), nullptr);
}

// Tries the ids just outside both ends of the range 0 to kTowerCount - 1. createScene() is called
// directly because startRound() would go on to run the null scene it returns.
TEST_F(BuildTowerSceneTest, AnOrderOutsideTheCatalogueStartsNoRound) {
    for (const int tower : {-1, kTowerCount}) {
        GameDataManager::GetInstance()->pendingBuilding = orderFor(tower);
        EXPECT_EQ(BuildTowerScene::createScene(), nullptr) << tower;
    }
}

// Drops three floors further and further from the centre and follows each from its log record to
// the running total, the HUD text and the label that rises from it.
TEST_F(BuildTowerSceneTest, EachLandingAddsPeopleByItsAccuracyInATintedLabel) {
    BuildTowerScene* round = startRound(0, 0.0);
    const float width = round->floorSizes[0].width;
    int population = 0;
    for (const float share : {0.f, 0.3f, 0.55f}) {
        SCOPED_TRACE(share);
        // The count is taken before the drop, so that waitForLanding() waits for this landing's
        // record and is not satisfied by an earlier one.
        const std::size_t before = RoundLog::current().landings.size();
        ASSERT_TRUE(dropAt(share * width));
        ASSERT_TRUE(waitForLanding(before + 1));
        const LandingRecord landing = RoundLog::current().landings.back();
        // The expected people come from the accuracy the log recorded, not from the share aimed
        // at, so the check holds wherever exactly the floor came down.
        EXPECT_EQ(landing.people, landingPeople(static_cast<float>(landing.accuracy)));
        EXPECT_EQ(landing.diamonds, 0);
        population += landing.people;
        EXPECT_EQ(round->populationEarned, population);
        EXPECT_EQ(round->populationLabel->getString(), std::to_string(population));

        // The label rising from the landed floor, its icon tinted the same.
        const std::string text = " + " + std::to_string(landing.people);
        // The label has no name to look up, so it is found by its text among the scene's direct
        // children. The loop does not stop at a match: if two children carry the same text, the
        // later one is taken.
        engine::Label* label = nullptr;
        for (engine::Node* child : round->getChildren()) {
            auto* candidate = dynamic_cast<engine::Label*>(child);
            if (candidate != nullptr && candidate->getString() == text) {
                label = candidate;
            }
        }
        ASSERT_NE(label, nullptr);
        const engine::Color3B colour = peopleColor(landing.people);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(colour.r, colour.g, colour.b, 255));
        ASSERT_EQ(label->getChildren().size(), 1u);
        EXPECT_EQ(label->getChildren().front()->getColor(), colour);
        EXPECT_EQ(label->getChildren().front()->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    }
    // Off-centre landings earn fewer people than perfect ones.
    const auto& landings = RoundLog::current().landings;
    // The first drop was aimed at the centre and earns the full 10 people, which is the yardstick
    // for the two that follow.
    EXPECT_EQ(landings[0].people, 10);
    EXPECT_LT(landings[2].people, landings[1].people);
    EXPECT_LT(landings[1].people, 10);
    EXPECT_EQ(round->floorsBuilt, 3);
    EXPECT_EQ(round->floorsLabel->getString(), "3 / 40");
    // 300 / 40 is 7.5, and the fraction is dropped rather than rounded up to 8.
    EXPECT_FLOAT_EQ(round->progressFill->getPercentage(), 7.f);  // 300 / 40, whole percent
}

// Lands two floors to show that nothing moves yet, then samples the scroll during the third
// landing and checks where the HUD comes to rest. The booster is bought last, once its button has
// slid in.
TEST_F(BuildTowerSceneTest, TheFirstScrollAndTheHudSlideInComeWithTheThirdLanding) {
    BuildTowerScene* round = startRound(0, 0.0);
    const float u = round->layout.unit;
    const float hiddenBar = round->bottomBar->getPositionY();
    for (std::size_t landing = 1; landing <= 2; ++landing) {
        ASSERT_TRUE(landPerfectly());
        // The ground block counts as an entry in floors, so there is one more entry than there are
        // landings.
        EXPECT_EQ(round->floors.size(), landing + 1);
        EXPECT_FALSE(round->hubRevealed);
        EXPECT_FLOAT_EQ(round->scrolled, 0.f);
    }
    ASSERT_TRUE(dropAt(0.f));
    float firstScroll = 0.f;
    ASSERT_TRUE(runUntil(
        [&] {
            // The condition doubles as a probe: it keeps the largest scroll seen while time runs,
            // so the check below does not depend on what scrolled holds once the next floor is
            // being carried.
            firstScroll = std::max(firstScroll, round->scrolled);
            return round->floorHolder()->isOnCarrying();
        },
        20.0));
    EXPECT_TRUE(round->hubRevealed);
    EXPECT_FLOAT_EQ(firstScroll, 7.f * u);  // one floor and the extra three units
    // Three landings on the ground block would make four entries; one has been removed from the
    // list.
    EXPECT_EQ(round->floors.size(), 3u);    // the ground block has left
    runSeconds(1.0);
    EXPECT_LT(hiddenBar, round->layout.visibleOrigin.y);
    EXPECT_FLOAT_EQ(round->bottomBar->getPositionY(), round->layout.visibleOrigin.y + 1.75f * u);
    EXPECT_FLOAT_EQ(round->progressFrame->getPositionX(), round->layout.visibleOrigin.x + u);
    EXPECT_FLOAT_EQ(round->progressFrame->getPositionY(), round->layout.visibleOrigin.y + 9.5f * u);

    // The target booster charges once before the next drop, and the drop takes its guide.
    GameDataManager* data = GameDataManager::GetInstance();
    const int coins = data->totalCoin;
    // Both taps must reach the button, but only one price of 50 may be taken; the price shown then
    // rises to 75 for the next purchase.
    ASSERT_TRUE(tapNode("targetButton"));
    ASSERT_TRUE(tapNode("targetButton"));
    EXPECT_EQ(data->totalCoin, coins - 50);
    EXPECT_EQ(round->targetPriceLabel()->getString(), "75");
    ASSERT_TRUE(landPerfectly());
    EXPECT_EQ(round->aimingGuide, nullptr);
    EXPECT_EQ(data->totalCoin, coins - 50);  // landings pay no diamonds here
}

// Plays the whole tower with perfect landings: one step of 20 floors and four steps of 5, which
// make the 40 of the target. It then follows the finished building through the result popup to the
// city map.
TEST_F(BuildTowerSceneTest, TowerZeroNarrowsEveryStepAndIsFinishedAtItsFortiethFloor) {
    BuildTowerScene* round = startRound(0, 0.0);
    const float u = round->layout.unit;
    float towerTop = 0.f;
    for (int landing = 1; landing <= 40; ++landing) {
        ASSERT_TRUE(landPerfectly()) << landing;
        if (landing == 20) {
            // The change scrolls the sky only; the tower stays where it is.
            ASSERT_TRUE(runUntil([round] { return round->isChangingStep(); }, 10.0));
            // The height is read while the change is running and compared once the next floor is
            // ready, so a tower that scrolled along with the sky would show up as a difference.
            towerTop = round->floors.back()->getPositionY();
            ASSERT_TRUE(waitForFloor());
            EXPECT_NEAR(round->floors.back()->getPositionY(), towerTop, 1.f);
            EXPECT_FLOAT_EQ(round->floorHolder()->sweepTime, levelSweepTimes[1]);
            EXPECT_EQ(round->floorHolder()->speedUps, 1);  // the new level's first floor
            EXPECT_EQ(round->floorsInStep, 0);
        }
    }
    // Landing n was made at the level it was dropped at: 20 wide floors, then 5 of each width.
    const auto& landings = RoundLog::current().landings;
    // This has to stop the test on failure, because the loop below indexes the list up to entry
    // 39.
    ASSERT_EQ(landings.size(), 40u);
    for (int n = 1; n <= 40; ++n) {
        // Floors 21 to 25 give level 1, since (25 - 21) / 5 is 0, floor 26 gives 2 and floor 40
        // gives 19 / 5 + 1 = 4. The first 20 need their own case because the formula would turn
        // negative for low n, such as -3 for n = 1.
        const int level = n <= 20 ? 0 : (n - 21) / 5 + 1;
        EXPECT_EQ(landings[n - 1].widthLevel, level) << n;
    }
    EXPECT_FLOAT_EQ(round->floors.back()->getContentSize().width, 4.f * u);

    ASSERT_TRUE(waitForPopup("buildFinish"));
    EXPECT_EQ(round->floorsLabel->getString(), "40 / 40");
    EXPECT_FLOAT_EQ(round->progressFill->getPercentage(), 100.f);
    EXPECT_EQ(textOf("resultFloorsLabel"), "40 / 40 floors");
    // Forty perfect landings at 10 people each make 400, which is also the most the label allows
    // for: ten people per target floor.
    EXPECT_EQ(textOf("resultPeopleLabel"), "400 / 400 people");
    expectFinishedBuilding(40, 400);
    EXPECT_EQ(round->floorHolder(), nullptr);
    EXPECT_EQ(round->sceneBackground, nullptr);
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    EXPECT_EQ(data->numberOfRound, 1);

    // Adding to the city hands the finished building to the city map, once.
    runSeconds(0.6);
    // The second tap must still find the button, yet the double tap has to end on one city map
    // with the building's floors and people unchanged.
    ASSERT_TRUE(tapNode("addToCityButton"));
    ASSERT_TRUE(tapNode("addToCityButton"));
    runSeconds(0.5);
    EXPECT_NE(dynamic_cast<CityMapScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
    EXPECT_EQ(data->pendingBuilding.floors, 40);
    EXPECT_EQ(data->pendingBuilding.population, 400);
    // The cast gives null both when no listener is set and when the listener is of another type,
    // so the city map is free to install its own.
    EXPECT_EQ(dynamic_cast<BuildTowerSceneAdsHelperListener*>(AdsHelper::GetInstance()->listener),
              nullptr)
        << "the round took its ads listener with it";
}

}  // namespace
}  // namespace stackvale::test
