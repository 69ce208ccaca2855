// Everything the game remembers between launches, mirrored in public fields and saved to the
// key-value store field by field the moment a scene calls the matching save operation; the city's
// buildings live in the SQLite table "tbl_buildings" of "stackvale.db" in the writable directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
    /// The daily income to credit now, or 0 when a day has not passed since the last claim.
    int checkLandTax();
    void resetLandTaxClaimTime();
    /// Pays for and records the unlock of one tower; callers check the balance first.
    bool unlockTower(int towerIndex);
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
    /// Sends the best score and the city's population to the leaderboards (confirmed players).
    void commitAllBest();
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
};

/// Themes the stacking rounds can be played in ("theme_1/" to "theme_6/").
constexpr int kThemeCount = 6;
/// The largest land side the city map is asked to draw.
constexpr int kMaxMapSize = 256;
