/*
 * Holds the player's progress in memory and mirrors it to the key-value store: coins, best
 * results, waiting times, unlocked towers, the land and the pending building. loadGameConfigures
 * has to run before the rest, which works on the fields it fills. Changes that belong together
 * share one KeyValueBatch, so that coins and what they paid for reach the settings in one write.
 * The daily income is derived from the building table and only cached here.
 */
#include "data/game_data_manager.h"

#include <algorithm>
#include <climits>

#include "data/city_census.h"
#include "engine/base/clock.h"
#include "engine/storage/key_value_store.h"

namespace {

// These strings name the values in existing saves: a changed one makes the old value read as its
// default.
constexpr const char* kMusicKey = "background_music_key";
constexpr const char* kSoundKey = "sound_key";
constexpr const char* kFirstPlayKey = "first_play_key";
constexpr const char* kLuckyWheelTimeKey = "lucky_wheel_time";
constexpr const char* kFreeCoinTimeKey = "free_coin_time";
constexpr const char* kBestScoreKey = "best_score_key";
constexpr const char* kTotalCoinKey = "total_coin_key";
constexpr const char* kBestFloorKey = "best_floor_key";
constexpr const char* kSelectedTowerKey = "selected_tower_key";
constexpr const char* kSelectedThemeKey = "selected_theme_key";
constexpr const char* kLastPlayTimeKey = "last_play_time_key";
constexpr const char* kDailyRewardedIndexKey = "daily_rewarded_index_key";
constexpr const char* kLandTaxClaimTimeKey = "land_tax_claim_time_key";
constexpr const char* kLandTaxAmountKey = "land_tax_amount_key";
constexpr const char* kNumberOfRoundKey = "number_of_round_key";
constexpr const char* kMapSizeKey = "map_size_key";
constexpr const char* kTowersUnlockKey = "towers_unlock_key";
// The finished building waiting to be placed, with the key its row will take.
constexpr const char* kPendingBuildingIdKey = "pending_building_id_key";
constexpr const char* kPendingTowerKey = "pending_tower_key";
constexpr const char* kPendingFloorsKey = "pending_floors_key";
constexpr const char* kPendingPopulationKey = "pending_population_key";

constexpr int kDefaultUnlockSet = 2;
constexpr int64_t kSecondsPerDay = 86400;
// Seconds added to the clock at a claim, so the stored time is when the next reward is due, not
// when the last one was taken.
constexpr int64_t kLuckyWheelWait = 300;
constexpr int64_t kFreeCoinWait = 120;

engine::KeyValueStore* store() {
    return engine::KeyValueStore::getInstance();
}

int64_t readTime(const char* key) {
    const double stored = store()->getDoubleForKey(key, 0.0);
    // Only a number an int64 can hold is a time; nan or infinity reads as the default.
    return stored > -0x1p63 && stored < 0x1p63 ? static_cast<int64_t>(stored) : 0;
}
void writeTime(const char* key, int64_t seconds) {
    store()->setDoubleForKey(key, static_cast<double>(seconds));
}

/// A stored index the tables cannot hold reads as its default instead of indexing past them.
int readIndex(const char* key, int defaultValue, int lowest, int highest) {
    const int value = store()->getIntegerForKey(key, defaultValue);
    // Both bounds are accepted. A value outside them takes the default, not the nearest bound: a
    // stored land side of 0 reads as 5.
    return value >= lowest && value <= highest ? value : defaultValue;
}

// Folders count from 1, so index 0 takes its icon from "tower_1/icon.png". Whether the tower is
// unlocked comes from its own bit in `unlockSet`. The index is not checked here.
TowerState towerStateFor(int i, int unlockSet) {
    return {i, "tower_" + std::to_string(i + 1) + "/icon.png",
            (unlockSet & towerUnlockBits[static_cast<std::size_t>(i)]) != 0,
            towerPrices[static_cast<std::size_t>(i)]};
}

}  // namespace

GameDataManager* GameDataManager::GetInstance() {
    // Allocated once and never deleted, so it outlives every other static object.
    static GameDataManager* instance = new GameDataManager();
    return instance;
}

GameDataManager::GameDataManager() = default;

bool GameDataManager::loadGameConfigures() {
    soundOn = store()->getBoolForKey(kSoundKey, true);
    firstPlay = store()->getBoolForKey(kFirstPlayKey, true);
    bestScore = store()->getIntegerForKey(kBestScoreKey, 10);
    bestFloor = store()->getIntegerForKey(kBestFloorKey, 10);
    musicOn = store()->getBoolForKey(kMusicKey, true);
    // A foreign file's debt is no debt: the wallet never holds less than nothing.
    totalCoin = std::max(0, store()->getIntegerForKey(kTotalCoinKey, 1000));
    selectedTheme = readIndex(kSelectedThemeKey, 0, 0, kThemeCount - 1);
    selectedTower = readIndex(kSelectedTowerKey, 0, 0, kTowerCount - 1);
    luckyWheelTime = readTime(kLuckyWheelTimeKey);
    freeCoinTime = readTime(kFreeCoinTimeKey);
    lastPlayTime = readTime(kLastPlayTimeKey);
    dailyRewardedIndex = store()->getIntegerForKey(kDailyRewardedIndexKey, 0);
    landTaxClaimTime = readTime(kLandTaxClaimTimeKey);
    // Only the last income stored; loadBuildings replaces it with what the rows make.
    landTaxAmount = store()->getIntegerForKey(kLandTaxAmountKey, 0);
    numberOfRound = store()->getIntegerForKey(kNumberOfRoundKey, 0);
    mapSize = readIndex(kMapSizeKey, 5, 1, kMaxMapSize);

    const int unlockSet = store()->getIntegerForKey(kTowersUnlockKey, kDefaultUnlockSet);
    for (int i = 0; i < kTowerCount; ++i) {
        towerStates[static_cast<std::size_t>(i)] = towerStateFor(i, unlockSet);
    }
    return true;
}

// Needs mapSize loaded already, because loadBuildings counts the income against it. The tower's
// default of -1 lies outside the accepted range on purpose: a missing or unknown tower both read
// as no pending building, and pendingBuilding then stays as it was.
void GameDataManager::restorePendingBuilding() {
    Building stored;
    stored.buildingId = store()->getIntegerForKey(kPendingBuildingIdKey, 0);
    stored.row = -1;
    stored.col = -1;
    stored.towerId = readIndex(kPendingTowerKey, -1, 0, kTowerCount - 1);
    stored.floors = store()->getIntegerForKey(kPendingFloorsKey, -1);
    stored.population = store()->getIntegerForKey(kPendingPopulationKey, -1);
    if (stored.towerId < 0 || !isFinishedBuilding(stored)) {
        return;
    }
    const std::optional<Building> row = storedBuilding(stored.buildingId);
    if (row && isPlacedAs(*row, stored)) {
        // Placed, but the game stopped before the settings forgot it.
        engine::KeyValueBatch batch;
        storePendingBuilding(Building{});
        // The interrupted placing may have stopped before its income was stored; loading the rows
        // computes it again.
        loadBuildings();
        return;
    }
    pendingBuilding = stored;
}

// Pays the daily income when a full day has passed since the last claim, and returns the coins
// really added, or 0 when nothing is due. With a claim at 1000, a call at 87399 is 86399 seconds
// later and pays nothing; one at 87400 pays. However many days have passed, one income is paid.
int GameDataManager::checkLandTax() {
    const int64_t now = engine::Clock::nowSeconds();
    const int64_t claimed = readTime(kLandTaxClaimTimeKey);
    if (claimed > now) {
        // The clock was set back: counting from a claim in the future would hold the income back
        // for as long, and paying now would pay twice for the same day.
        resetLandTaxClaimTime();
        return 0;
    }
    if (now - claimed < kSecondsPerDay) {
        return 0;
    }
    // The claim time and the coins go into one write; apart, a kill between them could pay the
    // same day twice or lose the income.
    engine::KeyValueBatch batch;
    loadBuildings();  // the income as the stored buildings make it, whatever was stored
    landTaxClaimTime = engine::Clock::nowSeconds();
    writeTime(kLandTaxClaimTimeKey, landTaxClaimTime);
    // loadBuildings has just refreshed landTaxAmount; if the load failed, the amount known before
    // is paid.
    return creditCoin(landTaxAmount);
}

void GameDataManager::resetLandTaxClaimTime() {
    landTaxClaimTime = engine::Clock::nowSeconds();
    writeTime(kLandTaxClaimTimeKey, landTaxClaimTime);
}

bool GameDataManager::unlockTower(int towerIndex) {
    engine::KeyValueBatch batch;
    if (!spendCoin(towerPrices[static_cast<std::size_t>(towerIndex)])) {
        return false;
    }
    // The new bit is added to the stored set, which keeps the towers unlocked earlier. With a set
    // of 2, a tower whose bit is 4 makes it 6.
    const int unlockSet = store()->getIntegerForKey(kTowersUnlockKey, kDefaultUnlockSet);
    const int updated = unlockSet | towerUnlockBits[static_cast<std::size_t>(towerIndex)];
    store()->setIntegerForKey(kTowersUnlockKey, updated);
    towerStates[static_cast<std::size_t>(towerIndex)] = towerStateFor(towerIndex, updated);
    return true;
}

bool GameDataManager::growLand(int price) {
    // Checked before the coins are spent, so land at its full size costs nothing.
    if (mapSize >= kMaxMapSize) {
        return false;
    }
    engine::KeyValueBatch batch;
    if (!spendCoin(price)) {
        return false;
    }
    mapSize += 1;
    saveMapSize();
    return true;
}

int GameDataManager::creditCoin(int amount) {
    // The amount is cut to the room left below INT_MAX, so the sum cannot overflow: 10 below the
    // limit, a credit of 50 adds and returns 10. A negative amount adds 0.
    const int added = std::clamp(amount, 0, INT_MAX - std::max(totalCoin, 0));
    totalCoin = std::max(totalCoin, 0) + added;
    saveCoin();
    return added;
}

bool GameDataManager::spendCoin(int amount) {
    // A negative amount is refused because subtracting it would add coins. A refusal changes
    // nothing, and a caller must test the result before handing over what was bought.
    if (amount < 0 || totalCoin < amount) {
        return false;
    }
    totalCoin -= amount;
    saveCoin();
    return true;
}

// Does not check whether the wait is over; that is for the caller to do. The new wait and the
// coins are stored together, and the result may be less than `amount` when the wallet is nearly
// full.
int GameDataManager::claimFreeCoins(int amount) {
    engine::KeyValueBatch batch;
    resetFreeCoinsTime();
    return creditCoin(amount);
}

int GameDataManager::claimLuckyWheel(int prize) {
    engine::KeyValueBatch batch;
    resetLuckyWheelTime();
    return creditCoin(prize);
}

void GameDataManager::finishQuickGame(int score, int floorCount) {
    engine::KeyValueBatch batch;
    numberOfRound += 1;
    saveNumberOfRound();
    bestScore = std::max(bestScore, score);
    bestFloor = std::max(bestFloor, floorCount);
    saveBest();
}

// Expects pendingBuilding to hold the tower ordered; only its floors, people and key are set here.
// The key is 0 when the table cannot be opened, and placePendingBuilding then picks one before it
// inserts the row.
void GameDataManager::finishBuildTower(int floors, int population) {
    pendingBuilding.floors = floors;
    pendingBuilding.population = population;
    // The row's key is fixed now, so that the placing can be recognised in the table later.
    pendingBuilding.buildingId = nextBuildingId();
    engine::KeyValueBatch batch;
    numberOfRound += 1;
    saveNumberOfRound();
    storePendingBuilding(pendingBuilding);
}

void GameDataManager::storePendingBuilding(const Building& building) {
    // An order not built yet is stored as none, so only a finished building survives a restart.
    // The slot is not stored, since it is chosen at placing. pendingBuilding itself is left to the
    // caller.
    const bool finished = isFinishedBuilding(building);
    engine::KeyValueBatch batch;
    store()->setIntegerForKey(kPendingBuildingIdKey, finished ? building.buildingId : 0);
    store()->setIntegerForKey(kPendingTowerKey, finished ? building.towerId : -1);
    store()->setIntegerForKey(kPendingFloorsKey, finished ? building.floors : -1);
    store()->setIntegerForKey(kPendingPopulationKey, finished ? building.population : -1);
}

void GameDataManager::updateLandTaxAmount(const std::vector<Building>& rows) {
    // Takes all rows of the table and leaves out those off the land itself, so mapSize must be
    // current.
    landTaxAmount = dailyIncome(takeCensus(buildingsOnLand(rows, mapSize)));
    saveLandTaxAmount();
}

void GameDataManager::saveCoin() {
    store()->setIntegerForKey(kTotalCoinKey, totalCoin);
}
void GameDataManager::saveNumberOfRound() {
    store()->setIntegerForKey(kNumberOfRoundKey, numberOfRound);
}
void GameDataManager::saveLandTaxAmount() {
    store()->setIntegerForKey(kLandTaxAmountKey, landTaxAmount);
}

void GameDataManager::resetLuckyWheelTime() {
    luckyWheelTime = engine::Clock::nowSeconds() + kLuckyWheelWait;
    writeTime(kLuckyWheelTimeKey, luckyWheelTime);
}

void GameDataManager::resetFreeCoinsTime() {
    freeCoinTime = engine::Clock::nowSeconds() + kFreeCoinWait;
    writeTime(kFreeCoinTimeKey, freeCoinTime);
}

void GameDataManager::toogleSoundStatus() {
    soundOn = !soundOn;
    store()->setBoolForKey(kSoundKey, soundOn);
}

void GameDataManager::toogleMusicStatus() {
    musicOn = !musicOn;
    store()->setBoolForKey(kMusicKey, musicOn);
}

void GameDataManager::turnOffFirstPlayStatus() {
    // Only the stored flag changes here; firstPlay keeps its value for the rest of the run unless
    // the settings are loaded again.
    store()->setBoolForKey(kFirstPlayKey, false);
}

void GameDataManager::saveBest() {
    engine::KeyValueBatch batch;
    store()->setIntegerForKey(kBestScoreKey, bestScore);
    store()->setIntegerForKey(kBestFloorKey, bestFloor);
}

void GameDataManager::saveSelectedThemeAndTower() {
    engine::KeyValueBatch batch;
    store()->setIntegerForKey(kSelectedTowerKey, selectedTower);
    store()->setIntegerForKey(kSelectedThemeKey, selectedTheme);
}

// Stores lastPlayTime and dailyRewardedIndex as they stand, so the caller sets both first.
void GameDataManager::saveDailyRewardData() {
    engine::KeyValueBatch batch;
    writeTime(kLastPlayTimeKey, lastPlayTime);
    store()->setIntegerForKey(kDailyRewardedIndexKey, dailyRewardedIndex);
}

void GameDataManager::saveMapSize() {
    store()->setIntegerForKey(kMapSizeKey, mapSize);
}
