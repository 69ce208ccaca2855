// The building table: every operation opens "stackvale.db", does its work, closes it again and
// hands back all rows.
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "data/game_data_manager.h"
#include "engine/storage/durable_write_hook.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE tbl_buildings (buildingId INTEGER PRIMARY KEY,towerId INT,row INT,col INT,"
    "floors INT,population INT)";
constexpr const char* kSelectAll =
    "SELECT buildingId,towerId,row,col,floors,population FROM tbl_buildings";
constexpr const char* kCountTable =
    "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'tbl_buildings'";
constexpr const char* kInsert =
    "INSERT INTO tbl_buildings (towerId,row,col,floors,population) VALUES (?,?,?,?,?)";
constexpr const char* kInsertWithId =
    "INSERT INTO tbl_buildings (buildingId,towerId,row,col,floors,population) "
    "VALUES (?,?,?,?,?,?)";
constexpr const char* kSelectOne =
    "SELECT buildingId,towerId,row,col,floors,population FROM tbl_buildings WHERE buildingId = ?";
constexpr const char* kLargestId = "SELECT MAX(buildingId) FROM tbl_buildings";
constexpr const char* kDelete = "DELETE FROM tbl_buildings WHERE buildingId = ?";

std::string databasePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "stackvale.db";
}

bool prepares(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    const bool prepared = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return prepared;
}

/// Whether the open database is one the game may read and change: whole (a truncated or
/// damaged file fails the quick check) and, when it holds the building table, with the columns
/// the game reads and writes. Garbage or a foreign table fails here, before anything is written.
bool isUsable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    bool whole = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
                 sqlite3_step(stmt) == SQLITE_ROW;
    if (whole) {
        const unsigned char* verdict = sqlite3_column_text(stmt, 0);
        whole = verdict != nullptr && std::string(reinterpret_cast<const char*>(verdict)) == "ok" &&
                sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    if (!whole || sqlite3_prepare_v2(db, kCountTable, -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW) {
        sqlite3_finalize(stmt);
        return false;
    }
    const bool hasTable = sqlite3_column_int(stmt, 0) != 0;
    sqlite3_finalize(stmt);
    return !hasTable || (prepares(db, kSelectAll) && prepares(db, kInsert));
}

/// Opens the database, or returns null (and leaves nothing open) when that fails or the file is
/// not usable. In a read-only save folder it is only read; `create` false leaves a missing file
/// missing.
sqlite3* openDatabase(bool create = true) {
    const bool readOnly = engine::FileUtils::getInstance()->isWritablePathReadOnly();
    const int flags = readOnly ? SQLITE_OPEN_READONLY
                      : create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                               : SQLITE_OPEN_READWRITE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databasePath().c_str(), &db, flags, nullptr) != SQLITE_OK ||
        !isUsable(db)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

/// A column holding an integer an int can hold; -1 otherwise (NULL, text, a real, a larger
/// number), which no field of a built building takes, so that the row reads as foreign.
int integerColumn(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) {
        return -1;
    }
    const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
}

Building buildingOfRow(sqlite3_stmt* stmt) {
    Building b;
    b.buildingId = integerColumn(stmt, 0);
    b.towerId = integerColumn(stmt, 1);
    b.row = integerColumn(stmt, 2);
    b.col = integerColumn(stmt, 3);
    b.floors = integerColumn(stmt, 4);
    b.population = integerColumn(stmt, 5);
    return b;
}

/// Prepares `sql` with integer parameters; null when it cannot be prepared.
sqlite3_stmt* prepareWithIntegers(sqlite3* db, const char* sql, std::initializer_list<int> values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    int index = 1;
    for (int v : values) {
        sqlite3_bind_int(stmt, index++, v);
    }
    return stmt;
}

/// Runs one changing statement with integer parameters; true when it completed.
bool runWithIntegers(sqlite3* db, const char* sql, std::initializer_list<int> values) {
    sqlite3_stmt* stmt = prepareWithIntegers(db, sql, values);
    if (stmt == nullptr) {
        return false;
    }
    engine::beforeDurableWrite();
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    return done;
}

BuildingListResult changeAndList(GameDataManager* data, const char* sql,
                                 std::initializer_list<int> values) {
    BuildingListResult result;
    sqlite3* db = openDatabase();
    if (db == nullptr) {
        return result;
    }
    result.ok = runWithIntegers(db, sql, values);
    result.buildings = data->getBuildings(db);
    sqlite3_close(db);
    return result;
}

}  // namespace

std::vector<Building> GameDataManager::getBuildings(sqlite3* db) {
    std::vector<Building> buildings;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return buildings;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        buildings.push_back(buildingOfRow(stmt));
    }
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    return buildings;
}

BuildingListResult GameDataManager::loadBuildings() {
    BuildingListResult result;
    sqlite3* db = openDatabase();
    if (db == nullptr) {
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kCountTable, -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW) {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }
    const int count = sqlite3_column_int(stmt, 0);
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);

    if (count != 0) {
        result.buildings = getBuildings(db);
        result.ok = true;
    } else {
        engine::beforeDurableWrite();
        result.ok = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    if (result.ok) {
        // Whatever income was stored, the buildings are what it is made of.
        updateLandTaxAmount(result.buildings);
    }
    return result;
}

BuildingListResult GameDataManager::insertBuilding(Building b) {
    // A key given is kept, so that the row can be found again; without one the table picks it.
    if (b.buildingId > 0) {
        return changeAndList(this, kInsertWithId,
                             {b.buildingId, b.towerId, b.row, b.col, b.floors, b.population});
    }
    return changeAndList(this, kInsert, {b.towerId, b.row, b.col, b.floors, b.population});
}

BuildingListResult GameDataManager::deleteBuilding(int buildingId) {
    const BuildingListResult result = changeAndList(this, kDelete, {buildingId});
    if (result.ok) {
        updateLandTaxAmount(result.buildings);
    }
    return result;
}

// Placing spans two files: the row in the table and, in the settings, the pending building and
// the income. The row goes first, under the key the building was given when it was finished;
// then one settings write forgets the pending building and stores the income. A kill before the
// row leaves the building pending, to be placed again; a kill between the two leaves a pending
// building whose key, tower, floors and people are in the table, which restorePendingBuilding
// at the next start takes as placed and forgets. So the building is never lost nor doubled.
BuildingListResult GameDataManager::placePendingBuilding() {
    const std::optional<Building> taken = storedBuilding(pendingBuilding.buildingId);
    if (taken && isPlacedAs(*taken, pendingBuilding)) {
        // Stored already (a settings write that failed): only the settings are behind.
        engine::KeyValueBatch batch;
        pendingBuilding = Building{};
        storePendingBuilding(pendingBuilding);
        return loadBuildings();
    }
    if (pendingBuilding.buildingId <= 0 || taken) {
        // No key yet, or one a foreign row took: a new one is stored before the row, or a kill
        // after the row would leave the building pending under a key that does not find it.
        pendingBuilding.buildingId = nextBuildingId();
        storePendingBuilding(pendingBuilding);
    }
    engine::KeyValueBatch batch;
    BuildingListResult result = insertBuilding(pendingBuilding);
    if (result.ok) {
        pendingBuilding = Building{};
        storePendingBuilding(pendingBuilding);
        updateLandTaxAmount(result.buildings);
    }
    return result;
}

int GameDataManager::nextBuildingId() {
    sqlite3* db = openDatabase();
    if (db == nullptr) {
        return 0;
    }
    int next = 0;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kLargestId, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const sqlite3_int64 largest = sqlite3_column_int64(stmt, 0);  // NULL: an empty table
        next = largest < INT_MAX ? static_cast<int>(std::max<sqlite3_int64>(largest, 0)) + 1 : 0;
    } else if (sqlite3_errcode(db) == SQLITE_ERROR) {
        next = 1;  // no table yet: the first row takes 1
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return next;
}

std::optional<Building> GameDataManager::storedBuilding(int buildingId) {
    std::optional<Building> found;
    if (buildingId <= 0) {
        return found;
    }
    sqlite3* db = openDatabase();
    if (db == nullptr) {
        return found;
    }
    if (sqlite3_stmt* stmt = prepareWithIntegers(db, kSelectOne, {buildingId})) {
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            found = buildingOfRow(stmt);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return found;
}

bool GameDataManager::canStoreBuildings() {
    if (engine::FileUtils::getInstance()->isWritablePathReadOnly()) {
        return false;
    }
    sqlite3* db = openDatabase();
    sqlite3_close(db);
    return db != nullptr;
}

bool GameDataManager::isBuildingDatabaseUnreadable() {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(databasePath(), ec))) {
        return false;  // made when the city first needs it
    }
    sqlite3* db = openDatabase(false);
    sqlite3_close(db);
    return db == nullptr;
}
