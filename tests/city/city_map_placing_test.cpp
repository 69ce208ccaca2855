// Placing a finished building on the city map: where it is first proposed, how taps move it, what
// confirming stores, and that a building the table cannot take, or a city left by its home
// button, loses nothing the player built.
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/button.h"
#include "tests/support/city_map_fixture.h"

namespace stackvale::test {
namespace {

/// What the build-tower round hands over: tower 2, 33 floors, 150 people.
const Building kFinished{0, 2, -1, -1, 33, 150};

// Drives a city that opens with a finished building waiting in GameDataManager's pendingBuilding.
// The scene offers it on a slot and writes that slot back as row and col, one less than the cell's
// i and j. A tap moves the offer, and addTowerButton turns it into a table row and clears the
// pending one. The tests therefore compare what the nodes show with what pendingBuilding and the
// table hold.
class CityMapPlacingTest : public CityMapTest {
  protected:
    // The building must be pending before openCity runs, because the city takes up the proposal
    // while it opens. kFinished has row and col -1, so a slot found there afterwards was written
    // by the scene.
    CityMapScene* openWithFinishedBuilding() {
        GameDataManager::GetInstance()->pendingBuilding = kFinished;
        return openCity();
    }
    // A missing node, or one that is not a button, reads as disabled through the null result of
    // dynamic_cast.
    bool addButtonEnabled() const {
        auto* button = dynamic_cast<engine::Button*>(findNode("addTowerButton"));
        return button != nullptr && button->isEnabled();
    }
    static const Building& pending() { return GameDataManager::GetInstance()->pendingBuilding; }
};

// The frame becomes 1.4 times as wide and gets 30 frames to take effect. A fresh layout is
// recognised by a different scene object, hence the pointer comparison; while placing, or with a
// popup open, the same scene has to survive.
TEST_F(CityMapPlacingTest, ANewScreenShapeLaysTheCityOutAfreshUnlessPlacingOrAPopupIsOpen) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size before = director->getFrameSize();
    const struct {
        const char* what;
        bool placing;
        bool popup;
        bool laidOutAfresh;
    } cases[] = {{"idle", false, false, true},
                 {"placing", true, false, false},
                 {"tower info open", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CityMapScene* city = c.placing ? openWithFinishedBuilding() : openCity();
        if (c.popup) {
            ASSERT_TRUE(tapAndWait("towerButton0", 0.5));
            ASSERT_FALSE(openPopup().empty());
        }
        director->setFrameSize({before.width * 1.4f, before.height});
        runFrames(30);
        CityMapScene* now = runningCity();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now != city, c.laidOutAfresh);
        if (c.laidOutAfresh) {
            EXPECT_EQ(now->layout.visibleSize, director->getVisibleSize());
        }
        // The old shape and an empty pending building are put back here, otherwise the third case
        // would open with the second one's proposal still waiting.
        director->setFrameSize(before);
        runFrames(30);
        GameDataManager::GetInstance()->pendingBuilding = Building{};
    }
}

// Slots are searched row by row: with five stored, row 0 is full and the offer moves to row 1, col
// 0, which is cell (2, 1). The flicker check after the loop uses the last case's city and its cell
// (1, 2), so that case has to stay last.
TEST_F(CityMapPlacingTest, AFinishedBuildingIsProposedOnTheFirstFreeSlotAndFlickers) {
    const struct {
        const char* city;
        int filled;  ///< slots taken in row order
        GridCell proposed;
    } cases[] = {{"empty", 0, {1, 1}}, {"first row full", 5, {2, 1}}, {"one taken", 1, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        engine::Director::getInstance()->reset();
        for (const Building& b : storedBuildings()) {
            GameDataManager::GetInstance()->deleteBuilding(b.buildingId);
        }
        for (int slot = 0; slot < c.filled; ++slot) {
            storeBuilding(0, slot / 5, slot % 5, 10, 10);
        }
        openWithFinishedBuilding();
        EXPECT_FALSE(findNode("bottomBar")->isVisible());
        EXPECT_TRUE(findNode("placementBar")->isVisible());
        EXPECT_TRUE(addButtonEnabled());
        engine::Sprite* provisional = buildingAt(c.proposed);
        ASSERT_NE(provisional, nullptr);
        EXPECT_EQ(provisional->getTexture()->getPath(), towerFolders[2] + "tower_iso.png");
        EXPECT_EQ(pending().row, c.proposed.i - 1);
        EXPECT_EQ(pending().col, c.proposed.j - 1);
    }
    // 20 more red every tenth of a second, wrapping past 255, green and blue untouched.
    engine::Sprite* provisional = buildingAt({1, 2});
    // Thirteen steps of 20 add 260, more than the 256 values of a full turn, so one wrap is due
    // from whatever red it starts at.
    bool wrapped = false;
    for (int tenth = 0; tenth < 13; ++tenth) {
        const int before = provisional->getColor().r;
        driver_.advance(0.1);
        const int after = provisional->getColor().r;
        // Adding 256 before the remainder keeps the difference positive across a wrap: from 250 to
        // 14 it gives (14 - 250 + 256) % 256 = 20.
        EXPECT_NEAR((after - before + 256) % 256, 20, 1);
        wrapped = wrapped || after < before;
        EXPECT_EQ(provisional->getColor().g, 255);
        EXPECT_EQ(provisional->getColor().b, 255);
    }
    EXPECT_TRUE(wrapped);
}

// A row whose people no round can build (an edited or foreign table) shows on its slot and keeps
// it: the proposal passes it by, and it adds no people and no income.
TEST_F(CityMapPlacingTest, AForeignRowKeepsItsSlotButCountsForNothing) {
    // Added up, these two populations would turn the sum negative or overflow it. Their tower type
    // is left out of the income too: 50 + 1 * 50 / 20 is 52 in whole numbers, while tower 0 as a
    // second type would make it 55. They still count in 3 / 25, because they hold slots.
    storeBuilding(0, 0, 0, 40, -100000);
    storeBuilding(0, 0, 1, 40, 2147483647);
    storeBuilding(1, 0, 2, 10, 50);
    openWithFinishedBuilding();
    EXPECT_NE(buildingAt({1, 1}), nullptr);
    EXPECT_NE(buildingAt({1, 2}), nullptr);
    EXPECT_EQ(pending().row, 0);
    EXPECT_EQ(pending().col, 3) << "the first slot no row holds";
    EXPECT_EQ(textOf("buildingCountLabel"), "3 / 25");
    EXPECT_EQ(textOf("populationLabel"), "50 / " + std::to_string(towerTargetFloors[1] * 10));
    EXPECT_EQ(textOf("incomeLabel"), "52 / day");
}

// The taps build on one another: the three refused ones must leave the proposal at (2, 4), where
// the first tap put it, before the last one moves it to (5, 1).
TEST_F(CityMapPlacingTest, TapsMoveTheProposalToAFreeSlotOnlyAndOpenNothing) {
    storeBuilding(0, 2, 2, 10, 10);  // on cell (3, 3)
    openWithFinishedBuilding();
    const struct {
        GridCell tapped;
        GridCell provisional;  ///< where the proposal stands afterwards
    } taps[] = {
        {{2, 4}, {2, 4}},  // a free slot
        {{3, 3}, {2, 4}},  // a stored building
        {{6, 6}, {2, 4}},  // the rocks offer no land while placing
        {{0, 3}, {2, 4}},  // the frame
        {{5, 1}, {5, 1}},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(std::to_string(t.tapped.i) + "," + std::to_string(t.tapped.j));
        tapCell(t.tapped);
        EXPECT_EQ(openPopup(), "");
        EXPECT_EQ(pending().row, t.provisional.i - 1);
        EXPECT_EQ(pending().col, t.provisional.j - 1);
        ASSERT_NE(buildingAt(t.provisional), nullptr);
        EXPECT_EQ(buildingAt(t.provisional)->getName(), "provisionalBuilding");
    }
    // (1, 1) was the opening proposal and (2, 4) the one before the last move, so a sprite left
    // behind by a move would show here.
    EXPECT_EQ(buildingAt({1, 1}), nullptr);
    EXPECT_EQ(buildingAt({2, 4}), nullptr);
    EXPECT_NE(buildingAt({3, 3}), nullptr);
}

// The row stored first has id 1, so the new one must get id 2 from the table although kFinished
// carries 0. Its slot comes from the tapped cell (2, 3), not from the first free one.
TEST_F(CityMapPlacingTest, ConfirmingStoresTheBuildingAndTheIncomeAndEndsThePlacing) {
    storeBuilding(0, 4, 4, 10, 50);
    openWithFinishedBuilding();
    tapCell({2, 3});
    ASSERT_TRUE(tapAndWait("addTowerButton", 0.1));

    const std::vector<Building> stored = storedBuildings();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].buildingId, 2);
    EXPECT_EQ(stored[1].towerId, 2);
    EXPECT_EQ(stored[1].row, 1);
    EXPECT_EQ(stored[1].col, 2);
    EXPECT_EQ(stored[1].floors, 33);
    EXPECT_EQ(stored[1].population, 150);
    EXPECT_EQ(pending().towerId, -1);
    EXPECT_EQ(pending().population, -1);
    EXPECT_FALSE(isFinishedBuilding(pending()));
    EXPECT_TRUE(findNode("bottomBar")->isVisible());
    EXPECT_FALSE(findNode("placementBar")->isVisible());
    ASSERT_NE(buildingAt({2, 3}), nullptr);
    EXPECT_EQ(buildingAt({2, 3})->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(textOf("buildingCountLabel"), "2 / 25");
    // 200 people of two tower types: 200 + 2 * 200 / 20.
    EXPECT_EQ(textOf("incomeLabel"), "220 / day");
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("land_tax_amount_key", -1),
              220);

    // Reopened, the city does not place it again; a tap on it shows it.
    engine::Director::getInstance()->reset();
    openCity();
    EXPECT_TRUE(findNode("bottomBar")->isVisible());
    tapCell({2, 3});
    EXPECT_EQ(openPopup(), "buildingInfoPopup");
    EXPECT_EQ(storedBuildings().size(), 2u);
}

// pendingBuilding may be cleared only once the table has taken the row. The retry runs in the same
// city, so it also proves that the failure left the slot, the bar and the button usable.
TEST_F(CityMapPlacingTest, ABuildingTheTableCannotTakeStaysWaitingAndSaysSo) {
    openWithFinishedBuilding();
    breakDatabase();
    ASSERT_TRUE(tapAndWait("addTowerButton", kSpring));
    EXPECT_EQ(openPopup(), "errorPopup");
    EXPECT_EQ(textOf("popupTitle"), "ERROR");
    EXPECT_EQ(textOf("popupText"), "The building could not be saved");
    EXPECT_TRUE(isFinishedBuilding(pending()));
    EXPECT_EQ(pending().row, 0);
    EXPECT_TRUE(findNode("placementBar")->isVisible());
    EXPECT_NE(buildingAt({1, 1}), nullptr);
    ASSERT_TRUE(tapAndWait("okButton", kSpring));
    EXPECT_EQ(openPopup(), "");

    mendDatabase();
    ASSERT_TRUE(tapAndWait("addTowerButton", 0.1));
    ASSERT_EQ(storedBuildings().size(), 1u);
    EXPECT_EQ(storedBuildings()[0].population, 150);
    EXPECT_FALSE(isFinishedBuilding(pending()));
}

// With 25 of 25 slots taken, row stays at -1 and nothing can be confirmed, yet the placement bar
// shows because the building is still waiting.
TEST_F(CityMapPlacingTest, AFullCityTakesTheFinishedBuildingWithNoSlotToOffer) {
    for (int slot = 0; slot < 25; ++slot) {
        storeBuilding(0, slot / 5, slot % 5, 10, 10);
    }
    openWithFinishedBuilding();
    EXPECT_TRUE(findNode("placementBar")->isVisible());
    EXPECT_FALSE(addButtonEnabled());
    EXPECT_EQ(findNode("provisionalBuilding"), nullptr);
    EXPECT_EQ(pending().row, -1);
}

// Goes from city to menu and back through the real buttons. Both pending buildings name tower 2,
// so towerId alone cannot tell them apart; isFinishedBuilding has to decide which one survives.
TEST_F(CityMapPlacingTest, TheMenusCityButtonKeepsAFinishedBuildingAndDropsAnUnbuiltOrder) {
    const struct {
        const char* left;
        Building pending;
        bool placing;  ///< when the city opens again
    } cases[] = {
        {"a finished building", kFinished, true},
        {"a round left by its pause popup", orderedBuilding(2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        engine::Director::getInstance()->reset();
        storeReturningPlayer();
        GameDataManager::GetInstance()->pendingBuilding = c.pending;
        openCity();
        ASSERT_TRUE(tapAndWait("homeButton", 0.1));
        ASSERT_NE(runningMenu(), nullptr);
        ASSERT_TRUE(tapAndWait("cityButton", 0.1));
        ASSERT_NE(runningCity(), nullptr);
        EXPECT_EQ(findNode("placementBar")->isVisible(), c.placing);
        EXPECT_EQ(isFinishedBuilding(pending()), c.placing);
        EXPECT_EQ(pending().towerId, c.placing ? 2 : -1);
        EXPECT_EQ(findNode("provisionalBuilding") != nullptr, c.placing);
    }
}

}  // namespace
}  // namespace stackvale::test
