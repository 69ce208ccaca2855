// Everything the game remembers between launches, mirrored in public fields and saved to the
// key-value store the moment a scene calls the matching save operation; the city's buildings live
// in the SQLite table "tbl_buildings" of "stackvale.db" in the writable directory.
//
// One player action is one write: an action that changes several values (a claim and its timer, a
// price and what it buys) is one operation here that stores them all in one replace of the file,
// so a kill keeps all of it or none. The diamonds are changed only through creditCoin and
// spendCoin, which keep them between 0 and the largest int.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "data/building.h"
#include "data/tower_state.h"

struct sqlite3;

class GameDataManager {
  public:
    static GameDataManager* GetInstance();

    Building pendingBuilding;
    bool musicOn = true;
    bool soundOn = true;
    bool firstPlay = true;
    int64_t luckyWheelTime = 0;
    int64_t freeCoinTime = 0;
    int bestScore = 10;
    int totalCoin = 1000;
    int bestFloor = 10;
    int selectedTower = 0;
    int selectedTheme = 0;
    int64_t lastPlayTime = 0;
    int dailyRewardedIndex = 0;
    int64_t landTaxClaimTime = 0;
    int landTaxAmount = 0;
    int numberOfRound = 0;
    int mapSize = 5;
    std::array<TowerState, kTowerCount> towerStates;

    /// Reads every key into its field and rebuilds towerStates; always true.
    bool loadGameConfigures();
    /// Re-reads the finished building that waits to be placed, at start-up: one already in the
    /// table (the game stopped between the two writes of its placing) is forgotten instead.
    void restorePendingBuilding();

    /// The daily income claim: a day or more after the last claim, the income recomputed from the
    /// stored buildings is credited with the claim time moved to now (one write), and returned;
    /// otherwise 0. A claim time later than now (the clock was set back) becomes now, unpaid.
    int checkLandTax();
    void resetLandTaxClaimTime();
    /// Pays for and records the unlock of one tower in one write; false (nothing changed) when
    /// the diamonds do not cover its price.
    bool unlockTower(int towerIndex);
    /// One more row of land bought: side and price in one write; false when the land is at its
    /// largest or the diamonds do not cover the price.
    bool growLand(int price);
    /// Adds `amount` (0 or more) diamonds, at most up to the largest int, and stores them; the
    /// diamonds actually added.
    int creditCoin(int amount);
    /// Takes `amount` (0 or more) diamonds and stores the rest; false (nothing taken) when the
    /// wallet holds fewer.
    bool spendCoin(int amount);
    /// Free diamonds won: credited and the timer restarted in one write; the diamonds added.
    int claimFreeCoins(int amount);
    /// The lucky wheel's prize won: credited and the timer restarted in one write.
    int claimLuckyWheel(int prize);
    /// A quick game ended: the round counted and the best score and floor kept, in one write.
    void finishQuickGame(int score, int floorCount);
    /// A build-tower round ended: the pending building finished with its floors and people, and
    /// the round counted, in one write that keeps the building until it is placed.
    void finishBuildTower(int floors, int population);
    void saveCoin();
    void saveNumberOfRound();
    void saveLandTaxAmount();
    void resetLuckyWheelTime();
    void resetFreeCoinsTime();
    void toogleSoundStatus();
    void toogleMusicStatus();
    void turnOffFirstPlayStatus();
    void saveBest();
    void saveSelectedThemeAndTower();
    void saveDailyRewardData();
    void saveMapSize();

    // The building table.
    std::vector<Building> getBuildings(sqlite3* db);
    BuildingListResult loadBuildings();
    BuildingListResult insertBuilding(Building b);
    BuildingListResult deleteBuilding(int buildingId);
    /// Stores the finished pending building on its chosen slot and forgets it; ok false (the
    /// building still waiting) when the row could not be written.
    BuildingListResult placePendingBuilding();
    /// Sends the best score and the city's population to the leaderboards (confirmed players);
    /// `onSubmitted`, when given, runs on the main thread once the service has answered (or
    /// failed to). For a player not confirmed nothing is sent and it never runs.
    void commitAllBest(std::function<void()> onSubmitted = {});
    /// Whether a new building could be stored now: saving is on and the database is whole and
    /// the game's. A database that is not is never written.
    bool canStoreBuildings();
    /// Whether "stackvale.db" is there but cannot be used (damaged, foreign, not a file).
    bool isBuildingDatabaseUnreadable();
    /// What keeps the player's progress from being saved, told once: the first call returns it
    /// (empty when everything can be saved), later calls return nothing.
    std::string takeSavingProblem();
    /// Whether takeSavingProblem has run in this process.
    bool savingProblemTaken = false;

  private:
    GameDataManager();
    /// The daily income of `rows`, the table as read, stored when it changed.
    void updateLandTaxAmount(const std::vector<Building>& rows);
    /// Stores `building` as the one waiting to be placed (not finished: none waits).
    void storePendingBuilding(const Building& building);
    /// The key the next row will take: one more than the largest; 0 when the table is unreadable.
    int nextBuildingId();
    /// The row stored under `buildingId`; none when there is none or it cannot be read.
    std::optional<Building> storedBuilding(int buildingId);
};

/// Themes the stacking rounds can be played in ("theme_1/" to "theme_6/").
constexpr int kThemeCount = 6;
/// The largest land side the city map is asked to draw.
constexpr int kMaxMapSize = 256;
