/*
 * Checks how the player's progress is loaded, changed and written back, through the single
 * GameDataManager and the key-value store behind it. A test puts a value in the store or calls a
 * method that changes state, then compares the manager's field with the stored key, because the
 * two can differ until a save or a load. Loading again re-reads the store into the same object and
 * so plays the part of a relaunch. Time is moved by hand with Clock::advance, which lets the daily
 * income be checked to the second. Tests that need buildings load the building table before they
 * insert into it.
 */
#include "data/game_data_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/headless_env.h"

namespace {

using engine::Clock;
using engine::KeyValueStore;

// Both accessors return shared instances, so a field set directly on the manager stays in memory
// until a save writes it or load() replaces it with what the store holds.
class GameDataManagerTest : public stackvale::test::EngineTest {
  protected:
    GameDataManager* data() { return GameDataManager::GetInstance(); }
    KeyValueStore* store() { return KeyValueStore::getInstance(); }
    void load() { data()->loadGameConfigures(); }
};

TEST_F(GameDataManagerTest, FreshInstallDefaults) {
    load();
    GameDataManager* d = data();
    EXPECT_EQ(d->totalCoin, 1000);
    EXPECT_EQ(d->bestScore, 10);
    EXPECT_EQ(d->bestFloor, 10);
    EXPECT_TRUE(d->soundOn);
    EXPECT_TRUE(d->musicOn);
    EXPECT_TRUE(d->firstPlay);
    EXPECT_EQ(d->mapSize, 5);
    EXPECT_EQ(d->landTaxAmount, 0);
    EXPECT_EQ(d->luckyWheelTime, 0);
    EXPECT_EQ(d->freeCoinTime, 0);
    EXPECT_EQ(d->landTaxClaimTime, 0);
    // Only tower 0 starts unlocked. Indices count from 0 but the icon folders from 1, so tower 0
    // takes its icon from tower_1.
    for (int i = 0; i < kTowerCount; ++i) {
        const TowerState& t = d->towerStates[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.towerIndex, i);
        EXPECT_EQ(t.iconPath, "tower_" + std::to_string(i + 1) + "/icon.png");
        EXPECT_EQ(t.unlocked, i == 0);
        EXPECT_EQ(t.price, towerPrices[static_cast<std::size_t>(i)]);
    }
    // -1 means that no building is waiting. 0 could not say so, because it is a real tower index.
    EXPECT_EQ(d->pendingBuilding.towerId, -1);
    EXPECT_EQ(d->pendingBuilding.population, -1);
}

TEST_F(GameDataManagerTest, DailyIncomeIsPaidOnceADayAtMost) {
    load();
    // 667 people of one type make 700 a day, whatever income was stored.
    data()->loadBuildings();
    // The two rows share tower 0, so they count as one type: 400 + 267 = 667 people, and 667 + 667
    // / 20 = 667 + 33 = 700 with integer division.
    data()->insertBuilding({0, 0, 0, 0, 40, 400});
    data()->insertBuilding({0, 0, 0, 1, 40, 267});
    // A stale amount is stored on purpose. The 700 paid below shows that the income is worked out
    // from the buildings and not taken from this 3.
    data()->landTaxAmount = 3;
    data()->saveLandTaxAmount();
    data()->resetLandTaxClaimTime();
    const int64_t claimed = Clock::nowSeconds();

    // One second short of a day: nothing is paid and the stored claim time must not move, or
    // checking often would keep pushing the payday away.
    Clock::advance(86399);
    EXPECT_EQ(data()->checkLandTax(), 0);
    EXPECT_EQ(static_cast<int64_t>(store()->getDoubleForKey("land_tax_claim_time_key")), claimed);

    // The 86400th second completes the day, so the limit is inclusive. The claim time moves to
    // now.
    Clock::advance(1);
    EXPECT_EQ(data()->checkLandTax(), 700);
    EXPECT_EQ(data()->landTaxClaimTime, claimed + 86400);
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 1000 + 700) << "credited with it";

    Clock::advance(3 * 86400 + 5);  // three idle days pay one day
    // The first call pays and moves the claim time to now, so the second call at the same moment
    // finds no full day and returns 0.
    EXPECT_EQ(data()->checkLandTax(), 700);
    EXPECT_EQ(data()->checkLandTax(), 0);

    // Rows in a fresh table are numbered from 1, so 1 and 2 are the two buildings inserted above
    // and the city is now empty.
    data()->deleteBuilding(1);
    data()->deleteBuilding(2);
    Clock::advance(2 * 86400);
    EXPECT_EQ(data()->checkLandTax(), 0);
    EXPECT_EQ(data()->landTaxClaimTime, Clock::nowSeconds());  // moved even with nothing to pay
}

TEST_F(GameDataManagerTest, UnlockSetsTheBitPaysAndShowsAtOnce) {
    load();
    EXPECT_FALSE(data()->unlockTower(3)) << "1000 diamonds do not pay 30000";
    // The default given here is 2, the mask with only tower 0 unlocked, so the check holds whether
    // the key is still unwritten or was written unchanged.
    EXPECT_EQ(store()->getIntegerForKey("towers_unlock_key", 2), 2);
    EXPECT_EQ(data()->totalCoin, 1000);
    data()->creditCoin(130000);
    EXPECT_TRUE(data()->unlockTower(3));
    // Tower t uses bit t + 1: tower 0 is 2, tower 3 is 16, and together they make 18. The default
    // of 0 makes an unwritten key fail.
    EXPECT_EQ(store()->getIntegerForKey("towers_unlock_key", 0), 18);
    EXPECT_EQ(data()->totalCoin, 131000 - 30000);
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 131000 - 30000);
    EXPECT_TRUE(data()->towerStates[3].unlocked);
    EXPECT_TRUE(data()->unlockTower(10));
    // The second load rebuilds the tower states from the stored mask, so the unlocks must survive
    // it, and tower 9, next to the unlocked 10, must stay locked.
    load();
    EXPECT_TRUE(data()->towerStates[10].unlocked);
    EXPECT_TRUE(data()->towerStates[3].unlocked);
    EXPECT_FALSE(data()->towerStates[9].unlocked);
}

// The wallet holds 0 to the largest int: a credit stops there, a spend it cannot cover takes
// nothing, and a debt an edited file holds reads as nothing owned.
TEST_F(GameDataManagerTest, TheWalletStaysBetweenNothingAndTheLargestInt) {
    load();
    // Each row credits first and spends second. At the top, INT_MAX - 10 has room for only 10 of
    // the 100, so creditCoin returns 10. Spending 0 succeeds, while a negative spend is refused
    // and does not add coins.
    const struct {
        const char* name;
        int held;
        int credit;
        int spend;
        int credited;
        bool spent;
        int left;
    } cases[] = {
        {"plain", 1000, 50, 300, 50, true, 750},
        {"at the top", INT_MAX - 10, 100, 0, 10, true, INT_MAX},
        {"more than held", 100, 0, 101, 0, false, 100},
        {"all of it", 100, 0, 100, 0, true, 0},
        {"a negative credit", 100, -50, 0, 0, true, 100},
        {"a negative spend", 100, 0, -50, 0, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the field only; the store still holds the result of the case before.
        data()->totalCoin = c.held;
        EXPECT_EQ(data()->creditCoin(c.credit), c.credited);
        EXPECT_EQ(data()->spendCoin(c.spend), c.spent);
        EXPECT_EQ(data()->totalCoin, c.left);
        // In the case "more than held" nothing is credited and the spend is refused, yet the store
        // must change from INT_MAX to 100. So at least one of the two calls writes the balance
        // even when it does not alter it.
        EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), c.left);
    }
    store()->setIntegerForKey("total_coin_key", -108560);
    load();
    EXPECT_EQ(data()->totalCoin, 0);
}

// A claim time in the future (the clock was set back) would hold the income back for as long:
// it becomes now, unpaid, and the next day pays as usual.
TEST_F(GameDataManagerTest, AClaimTimeLaterThanNowBecomesNowWithoutPaying) {
    data()->loadBuildings();
    data()->insertBuilding({0, 0, 0, 0, 40, 400});
    const int64_t now = Clock::nowSeconds();
    // Five days ahead. Times are stored as doubles, which hold whole seconds of this size exactly.
    store()->setDoubleForKey("land_tax_claim_time_key", static_cast<double>(now + 5 * 86400));
    load();
    EXPECT_EQ(data()->checkLandTax(), 0);
    EXPECT_EQ(static_cast<int64_t>(store()->getDoubleForKey("land_tax_claim_time_key")), now);
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 1000), 1000);
    Clock::advance(86400);
    // 400 people of one type: 400 + 400 / 20 = 420, counted from the corrected claim time.
    EXPECT_EQ(data()->checkLandTax(), 420);
    EXPECT_EQ(store()->getIntegerForKey("total_coin_key", 0), 1420);
}

// A finished building waits in the store until it is placed; placed, it is forgotten there, and
// a row under its key found at start-up (the game stopped between the two) means placed.
TEST_F(GameDataManagerTest, AFinishedBuildingWaitsInTheStoreUntilItsRowIsWritten) {
    data()->loadBuildings();
    data()->insertBuilding({0, 0, 0, 0, 40, 300});
    data()->pendingBuilding = orderedBuilding(5);
    data()->finishBuildTower(33, 320);
    EXPECT_EQ(data()->pendingBuilding.buildingId, 2) << "the key its row will take";

    // Clearing the field imitates a restart: whatever comes back can only have been read from the
    // store.
    data()->pendingBuilding = Building{};
    data()->restorePendingBuilding();
    const Building restored = data()->pendingBuilding;
    EXPECT_EQ(restored.towerId, 5);
    EXPECT_EQ(restored.floors, 33);
    EXPECT_EQ(restored.population, 320);
    EXPECT_EQ(restored.row, -1) << "the slot is chosen again";

    // The row written, the settings not yet.
    Building row = restored;
    row.row = 2;
    row.col = 2;
    // The restored building still carries id 2, so its row is written under the key that the
    // waiting entry names. That match is how the restore below knows it was placed.
    ASSERT_TRUE(data()->insertBuilding(row).ok);
    data()->pendingBuilding = Building{};
    data()->restorePendingBuilding();
    EXPECT_FALSE(isFinishedBuilding(data()->pendingBuilding));
    // The default is 0, so reading -1 proves that the waiting entry was overwritten in the store
    // and not merely ignored.
    EXPECT_EQ(store()->getIntegerForKey("pending_floors_key", 0), -1);
    EXPECT_EQ(data()->loadBuildings().buildings.size(), 2u);
    // 300 + 320 = 620 people in two tower types. Each type adds a twentieth: 620 + 620 * 2 / 20 =
    // 620 + 62 = 682.
    EXPECT_EQ(data()->landTaxAmount, 620 + 620 * 2 / 20);
}

TEST_F(GameDataManagerTest, SavesAndTogglesReachTheStore) {
    load();
    data()->toogleSoundStatus();
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check.
    EXPECT_FALSE(store()->getBoolForKey("sound_key", true));
    data()->toogleSoundStatus();
    EXPECT_TRUE(data()->soundOn);
    EXPECT_TRUE(store()->getBoolForKey("sound_key", false));

    data()->turnOffFirstPlayStatus();
    EXPECT_TRUE(data()->firstPlay);  // until the next load
    load();
    EXPECT_FALSE(data()->firstPlay);

    data()->resetLuckyWheelTime();
    data()->resetFreeCoinsTime();
    load();
    // These two fields hold the moment when the wait ends, 300 and 120 seconds ahead, unlike the
    // land tax field, which holds the moment of the last claim.
    EXPECT_EQ(data()->luckyWheelTime, Clock::nowSeconds() + 300);
    EXPECT_EQ(data()->freeCoinTime, Clock::nowSeconds() + 120);
}

TEST_F(GameDataManagerTest, FractionalTimesTruncateTowardZero) {
    store()->setDoubleForKey("free_coin_time", 1700000100.99);
    store()->setDoubleForKey("lucky_wheel_time", -3.7);
    load();
    EXPECT_EQ(data()->freeCoinTime, 1700000100);
    // Truncation gives -3, where rounding down would give -4.
    EXPECT_EQ(data()->luckyWheelTime, -3);

    // Numbers no time can be read as the default rather than as garbage.
    for (const double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
        SCOPED_TRACE(odd);
        // Converting NaN, an infinity or 1e300 to an integer type is undefined behaviour in C++,
        // so the value has to be tested as a double before the cast.
        store()->setDoubleForKey("free_coin_time", odd);
        load();
        EXPECT_EQ(data()->freeCoinTime, 0);
    }
}

TEST_F(GameDataManagerTest, StoredIndicesOutsideTheTablesReadAsDefaults) {
    struct Case {
        const char* key;
        int stored;
        int expected;
    };
    // Pairs on both sides of each limit: towers run from 0 to 10 and themes from 0 to 5, with 0 as
    // the fallback. The map size falls back to 5, the size of a new city, because 0 is no usable
    // size.
    const Case cases[] = {
        {"selected_tower_key", 10, 10}, {"selected_tower_key", 11, 0},
        {"selected_tower_key", -1, 0},  {"selected_theme_key", 5, 5},
        {"selected_theme_key", 6, 0},   {"selected_theme_key", -7, 0},
        {"map_size_key", 6, 6},         {"map_size_key", 0, 5},
        {"map_size_key", -5, 5},        {"map_size_key", 2000000000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        store()->setIntegerForKey(c.key, c.stored);
        load();
        // Picks the field that belongs to the key. Any key other than the first two is read as the
        // map size, so a new kind of row needs its own branch here.
        const int read = std::string(c.key) == "selected_tower_key"   ? data()->selectedTower
                         : std::string(c.key) == "selected_theme_key" ? data()->selectedTheme
                                                                      : data()->mapSize;
        EXPECT_EQ(read, c.expected);
    }
}

}  // namespace
