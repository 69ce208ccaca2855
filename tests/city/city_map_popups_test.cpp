// The city map's popups played through: the land offer and the growth it buys, the tower types'
// information with their unlocking and ordering, and the notices when diamonds or slots run out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/game_scenes.h"
#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "flow/scene_flow.h"
#include "tests/support/city_map_fixture.h"

namespace stackvale::test {
namespace {

// Plays the popups by tapping named nodes in a running city and then comparing the labels,
// GameDataManager and the key-value store, which have to agree after a purchase. Coins, land size
// and unlocked towers are put in the store before openCity, so that the city opens with them.
// Where a table of cases needs a new start, the director is reset first. Buttons are tapped either
// with a wait of kSpring, which lets a popup finish its movement, or without one, to catch it
// while it is still closing. Ordering tests also register their own maker for the buildTower
// scene, which decides whether there is a round to go to.
engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

class CityMapPopupsTest : public CityMapTest {
  protected:
    void TearDown() override {
        // Back to the game's own scenes, whatever a test stood in for the round.
        registerScene(SceneId::buildTower, {});
        registerGameScenes();
        CityMapTest::TearDown();
    }
    /// Fills the first `count` slots of a land of five, row by row.
    void fillSlots(int count) {
        // Slot 7 lands on row 1, col 2. A count above 25 would run on to row 5, which is off a
        // land of five.
        for (int slot = 0; slot < count; ++slot) {
            storeBuilding(0, slot / 5, slot % 5, 10, 10);
        }
    }
    /// Opens the information of tower `t` from the bottom bar.
    void openTowerInfo(int t) {
        // A failed ASSERT leaves just this helper and not the calling test, which goes on to its
        // own checks of the popup.
        ASSERT_TRUE(tapAndWait("towerButton" + std::to_string(t), kSpring));
    }
};

// A cell makes the offer when one of its coordinates is mapSize + 1, the line of the rocks: on a
// land of five (0, 6) and (6, 7) do, (7, 3) does not. The slots gained are the difference of two
// squares, 36 - 25 = 11 and 49 - 36 = 13, and both prices come to 50000 for each new slot.
TEST_F(CityMapPopupsTest, TheRocksOfferTheNextGrowthAndTheFrameElsewhereDoesNothing) {
    const std::string offerFor5 =
        "Clear all the rocks to expand land.\nSlot will be expanded: 11 slots.\nPrice: 550000 "
        "diamonds.";
    const std::string offerFor6 =
        "Clear all the rocks to expand land.\nSlot will be expanded: 13 slots.\nPrice: 650000 "
        "diamonds.";
    const struct {
        int mapSize;
        GridCell cell;
        const char* popup;
        std::string text;
    } cases[] = {
        {5, {6, 6}, "landOfferPopup", offerFor5},  // the corner rock
        {5, {6, 2}, "landOfferPopup", offerFor5},  // the rock row
        {5, {3, 6}, "landOfferPopup", offerFor5},  // the rock column
        {5, {0, 6}, "landOfferPopup", offerFor5},  // grass frame on the rock column
        {5, {6, 7}, "landOfferPopup", offerFor5},  // grass frame on the rock row
        {5, {0, 2}, "", ""},                       // grass frame elsewhere
        {5, {7, 3}, "", ""},
        {5, {2, 2}, "", ""},  // an empty slot
        {6, {7, 7}, "landOfferPopup", offerFor6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapSize) + ": " + std::to_string(c.cell.i) + "," +
                     std::to_string(c.cell.j));
        engine::Director::getInstance()->reset();
        store()->setIntegerForKey("map_size_key", c.mapSize);
        openCity();
        tapCell(c.cell);
        EXPECT_EQ(openPopup(), c.popup);
        if (!c.text.empty()) {
            EXPECT_EQ(textOf("popupTitle"), "EXPAND LAND ?");
            EXPECT_EQ(textOf("popupText"), c.text);
        }
    }
}

// The purse holds exactly one price, so the purchase must work at the limit and leave 0. The
// building on row 4, col 4 stands in the corner of the old land, next to the rocks that move
// outwards.
TEST_F(CityMapPopupsTest, YesGrowsTheLandOnceAndTheMapKeepsItsPlaceAndItsBuildings) {
    store()->setIntegerForKey("total_coin_key", 550000);
    storeBuilding(1, 4, 4, 10, 10);
    CityMapScene* city = openCity();
    // Panning first takes the map away from its opening position; without it, a map that was
    // recentred by the growth would still pass the position check below.
    driver_.drag({180.f, 300.f}, {150.f, 280.f}, 4);
    const engine::Vec2 position = city->mapContainer->getPosition();
    tapCell({6, 6});
    // A second tap while the panel springs shut does not pay twice.
    ASSERT_TRUE(tapNode("yesButton"));
    ASSERT_TRUE(tapAndWait("yesButton", kSpring));

    GameDataManager* data = GameDataManager::GetInstance();
    EXPECT_EQ(data->mapSize, 6);
    EXPECT_EQ(store()->getIntegerForKey("map_size_key", -1), 6);
    EXPECT_EQ(data->totalCoin, 0);
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", -1), 0);
    EXPECT_EQ(textOf("diamondLabel"), "0");
    // The grid is the land's side plus 3, so 6 gives 9 rows and 9 * 9 = 81 tiles.
    EXPECT_EQ(city->grid.rows(), 9);
    EXPECT_EQ(city->mapContainer->getChildrenCount(), 81u);
    EXPECT_EQ(textOf("buildingCountLabel"), "1 / 36");
    EXPECT_NE(buildingAt({5, 5}), nullptr);
    // The old corner rock is a slot now, the rocks lie one further out.
    EXPECT_EQ(tileAt({6, 6})->getTexture()->getPath(), "map_tiled/grass_3.png");
    EXPECT_EQ(tileAt({7, 7})->getTexture()->getPath(), "map_tiled/rock_bottom_right.png");
    // The zoom is the new minimum: 8 tiles of 72 across a width of 360 give 0.625, where the land
    // of five had 7 tiles and 0.714. The position stays the same although the scale changes.
    EXPECT_NEAR(city->mapContainer->getScale(), 360.f / (72.f * 8.f), 0.0001f);
    EXPECT_EQ(city->mapContainer->getPosition(), position);
    EXPECT_EQ(openPopup(), "");
    EXPECT_EQ(city->popup, nullptr);
}

// The first case is one diamond short. In the second the purse is meant to be no obstacle: at the
// 50000 a slot of the smaller offers, growing from a side of 256 would cost 513 * 50000 =
// 25650000, so the refusal comes from the size. Either way the offer appears first and Yes brings
// the notice.
TEST_F(CityMapPopupsTest, GrowthWithoutEnoughDiamondsOrPastTheLargestLandChangesNothing) {
    const struct {
        int mapSize;
        int coins;
        const char* notice;
        const char* title;
        const char* text;
    } cases[] = {
        {5, 549999, "notEnoughPopup", "NOT ENOUGHT", "Not enought diamonds to expand land"},
        // The store reads a side past 256 back as the default of 5.
        {kMaxMapSize, 30000000, "maxLandPopup", "MAX LAND", "The land cannot grow any more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        engine::Director::getInstance()->reset();
        store()->setIntegerForKey("map_size_key", c.mapSize);
        store()->setIntegerForKey("total_coin_key", c.coins);
        CityMapScene* city = openCity();
        // The corner rock lies at mapSize + 1 in both directions, so the tap finds it on either
        // land.
        tapCell({c.mapSize + 1, c.mapSize + 1});
        ASSERT_EQ(openPopup(), "landOfferPopup");
        ASSERT_TRUE(tapAndWait("yesButton", kSpring));
        EXPECT_EQ(openPopup(), c.notice);
        EXPECT_EQ(textOf("popupTitle"), c.title);
        EXPECT_EQ(textOf("popupText"), c.text);
        EXPECT_EQ(store()->getIntegerForKey("map_size_key", -1), c.mapSize);
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", -1), c.coins);
        EXPECT_EQ(city->grid.mapSize(), c.mapSize);
        ASSERT_TRUE(tapAndWait("okButton", kSpring));
        EXPECT_EQ(city->popup, nullptr);
    }
}

// The purse covers the price, so it is the No button alone that keeps the land at 5.
TEST_F(CityMapPopupsTest, NoOnTheLandOfferClosesIt) {
    store()->setIntegerForKey("total_coin_key", 600000);
    CityMapScene* city = openCity();
    tapCell({6, 6});
    ASSERT_TRUE(tapAndWait("noButton", kSpring));
    EXPECT_EQ(city->popup, nullptr);
    EXPECT_EQ(GameDataManager::GetInstance()->mapSize, 5);
    EXPECT_EQ(GameDataManager::GetInstance()->totalCoin, 600000);
}

// Tower 0 can be built from the start and tower 1 is still locked, which covers both forms of the
// popup. One city serves both rounds of the loop, so the first popup has to be gone before the
// second tower is tapped.
TEST_F(CityMapPopupsTest, ATowersInformationShowsItsSizeAndEitherItsPriceOrTheBuildButton) {
    CityMapScene* city = openCity();
    for (const int t : {0, 1}) {
        SCOPED_TRACE(t);
        openTowerInfo(t);
        ASSERT_EQ(openPopup(), "towerInfoPopup");
        EXPECT_EQ(textOf("popupTitle"), "TOWER INFO");
        EXPECT_EQ(textOf("towerName"), towerNames[static_cast<std::size_t>(t)]);
        const int floors = towerTargetFloors[static_cast<std::size_t>(t)];
        EXPECT_EQ(textOf("floorsLabel"), std::to_string(floors) + " floors");
        EXPECT_EQ(textOf("peopleLabel"), std::to_string(floors * 10) + " people");
        EXPECT_EQ(textOf("priceLabel"), t == 0 ? "" : "5000");
        EXPECT_EQ(findNode("unlockButton") != nullptr, t == 1);
        EXPECT_EQ(findNode("buildButton") != nullptr, t == 0);
        // Closing takes the popup away at once.
        ASSERT_TRUE(tapNode("closeButton"));
        EXPECT_EQ(city->popup, nullptr);
    }
}

// 5000 is exactly the price and 4999 one short of it. The double tap needs 10000 in the purse: a
// second charge could then be paid and would leave 0 instead of 5000.
TEST_F(CityMapPopupsTest, UnlockingChargesThePriceOnceOrSaysThereAreNotEnoughDiamonds) {
    const struct {
        int coins;
        int taps;  ///< on Yes, the second while the panel springs shut
        bool unlocked;
        int left;
    } cases[] = {{5000, 1, true, 0}, {10000, 2, true, 5000}, {4999, 0, false, 4999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        engine::Director::getInstance()->reset();
        store()->setIntegerForKey("total_coin_key", c.coins);
        // Written again for each case, so that tower 1 is locked even after a case that unlocked
        // it. The last case relies on this value not containing towerUnlockBits[1].
        store()->setIntegerForKey("towers_unlock_key", 2);
        CityMapScene* city = openCity();
        openTowerInfo(1);
        ASSERT_TRUE(tapAndWait("unlockButton", kSpring));
        if (!c.unlocked) {
            EXPECT_EQ(openPopup(), "notEnoughPopup");
            EXPECT_EQ(textOf("popupTitle"), "NOT ENOUGHT");
            EXPECT_EQ(textOf("popupText"), "Not enought diamonds to buy this tower");
            ASSERT_TRUE(tapAndWait("okButton", kSpring));
        } else {
            ASSERT_EQ(openPopup(), "unlockPopup");
            EXPECT_EQ(textOf("popupTitle"), "UNLOCK TOWER");
            EXPECT_EQ(textOf("popupText"), "Do you really want to unlock this tower ?");
            // Makes the taps that are not waited for, one fewer than c.taps; the tap after the
            // loop waits for the panel to close. With c.taps at 1 the loop does nothing.
            for (int tap = 1; tap < c.taps; ++tap) {
                ASSERT_TRUE(tapNode("yesButton"));
            }
            ASSERT_TRUE(tapAndWait("yesButton", kSpring));
        }
        EXPECT_EQ(city->popup, nullptr);
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", -1), c.left);
        EXPECT_EQ(textOf("diamondLabel"), std::to_string(c.left));
        EXPECT_EQ((store()->getIntegerForKey("towers_unlock_key", 2) & towerUnlockBits[1]) != 0,
                  c.unlocked);
        // The child with tag 1003 is the lock on the tower's button, so it must disappear in the
        // open city without a reload.
        EXPECT_EQ(findNode("towerButton1")->getChildByTag(1003) == nullptr, c.unlocked);
    }
}

// 24 buildings leave the last slot free and 25 leave none, which fixes the limit from both sides.
// The third case has free slots but a maker that returns null, so the change of scene fails after
// the order was asked for.
TEST_F(CityMapPopupsTest, ABuildingIsOrderedForTheRoundWhileASlotIsFreeAndLandOfferedWhenNot) {
    const struct {
        int buildings;
        bool roundExists;
        const char* outcome;
    } cases[] = {
        {24, true, "round"},
        {25, true, "noMoreSlotPopup"},
        {0, false, "stays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        engine::Director::getInstance()->reset();
        for (const Building& b : storedBuildings()) {
            GameDataManager::GetInstance()->deleteBuilding(b.buildingId);
        }
        fillSlots(c.buildings);
        GameDataManager::GetInstance()->pendingBuilding = Building{};
        // The flag is copied into the maker, because the maker stays registered after the loop and
        // the array of cases does not outlive the test.
        registerScene(SceneId::buildTower, [exists = c.roundExists]() -> engine::Scene* {
            return exists ? engine::Scene::create() : nullptr;
        });
        CityMapScene* city = openCity();
        openTowerInfo(0);
        ASSERT_TRUE(tapAndWait("buildButton", kSpring));
        const Building& pending = GameDataManager::GetInstance()->pendingBuilding;
        // Held as a std::string so that == compares the text and not two pointers.
        const std::string outcome = c.outcome;
        if (outcome == "round") {
            EXPECT_EQ(runningCity(), nullptr);
            EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
            // An order carries the tower and nothing else: no slot, floors at -1 and nobody living
            // there. That is what keeps isFinishedBuilding false until the round hands over a
            // result.
            EXPECT_EQ(pending.towerId, 0);
            EXPECT_EQ(pending.row, -1);
            EXPECT_EQ(pending.col, -1);
            EXPECT_EQ(pending.floors, -1);
            EXPECT_EQ(pending.population, 0);
            EXPECT_FALSE(isFinishedBuilding(pending));
        } else if (outcome == "noMoreSlotPopup") {
            EXPECT_EQ(openPopup(), "noMoreSlotPopup");
            EXPECT_EQ(textOf("popupTitle"), "NO MORE SLOT ?");
            EXPECT_EQ(textOf("popupText"),
                      "Clear all the rocks to expand land.\nSlot will be expanded: 11 "
                      "slots.\nPrice: 550000 diamonds.");
            EXPECT_EQ(pending.towerId, -1);
        } else {
            // No round to go to: the city stays as it was and nothing is ordered.
            EXPECT_EQ(runningCity(), city);
            EXPECT_EQ(city->popup, nullptr);
            EXPECT_EQ(pending.towerId, -1);
        }
    }
}

// A city that cannot store a building refuses the order before the round, not after the tower
// is built; the database is left as it was.
TEST_F(CityMapPopupsTest, NoBuildingIsOrderedWhenNoneCouldBeStored) {
    // The round's maker does return a scene here, so staying in the city can only come from the
    // check of the database.
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "read-only save folder" : "unreadable database");
        engine::Director::getInstance()->reset();
        const std::string folder = makeTempDirectory("no-store");
        engine::FileUtils::getInstance()->setWritablePath(folder);
        const std::string garbage(8192, '\x5a');
        if (!readOnlyFolder) {
            std::ofstream(folder + "stackvale.db", std::ios::binary) << garbage;
        }
        // The garbage has to be written before the folder is made read-only, and the flag is taken
        // back before the next case prepares its own folder.
        engine::FileUtils::getInstance()->setWritablePathReadOnly(readOnlyFolder);
        GameDataManager::GetInstance()->pendingBuilding = Building{};
        registerScene(SceneId::buildTower, [] { return engine::Scene::create(); });
        CityMapScene* city = openCity();
        openTowerInfo(0);
        ASSERT_TRUE(tapAndWait("buildButton", kSpring));
        EXPECT_EQ(runningCity(), city);
        EXPECT_EQ(openPopup(), "errorPopup");
        EXPECT_EQ(textOf("popupText"), "The building could not be saved");
        EXPECT_EQ(GameDataManager::GetInstance()->pendingBuilding.towerId, -1);
        engine::FileUtils::getInstance()->setWritablePathReadOnly(false);
        std::ifstream in(folder + "stackvale.db", std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. A file that
        // does not exist reads as an empty string, so the read-only case passes when no database
        // was created; the other case demands the garbage back byte for byte.
        const std::string after((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(after, readOnlyFolder ? "" : garbage);
    }
}

// Yes here buys land with exactly the price in hand and does not go on to the round: the player
// stays in the same city, now with 11 free slots, and would have to order again.
TEST_F(CityMapPopupsTest, YesOnNoMoreSlotGrowsTheLandInstead) {
    fillSlots(25);
    store()->setIntegerForKey("total_coin_key", 550000);
    CityMapScene* city = openCity();
    openTowerInfo(0);
    ASSERT_TRUE(tapAndWait("buildButton", kSpring));
    ASSERT_TRUE(tapAndWait("yesButton", kSpring));
    EXPECT_EQ(GameDataManager::GetInstance()->mapSize, 6);
    EXPECT_EQ(textOf("buildingCountLabel"), "25 / 36");
    EXPECT_EQ(city->popup, nullptr);
    EXPECT_EQ(runningCity(), city);
}

}  // namespace
}  // namespace stackvale::test
