// The building table: every operation opens "stackvale.db", does its work, closes it again and
// hands back all rows.
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"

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

/// Runs one statement with integer parameters; true when it completed.
bool runWithIntegers(sqlite3* db, const char* sql, std::initializer_list<int> values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    int index = 1;
    for (int v : values) {
        sqlite3_bind_int(stmt, index++, v);
    }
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
        Building b;
        b.buildingId = sqlite3_column_int(stmt, 0);
        b.towerId = sqlite3_column_int(stmt, 1);
        b.row = sqlite3_column_int(stmt, 2);
        b.col = sqlite3_column_int(stmt, 3);
        b.floors = sqlite3_column_int(stmt, 4);
        b.population = sqlite3_column_int(stmt, 5);
        buildings.push_back(b);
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
        result.ok = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return result;
}

BuildingListResult GameDataManager::insertBuilding(Building b) {
    return changeAndList(this, kInsert, {b.towerId, b.row, b.col, b.floors, b.population});
}

BuildingListResult GameDataManager::deleteBuilding(int buildingId) {
    return changeAndList(this, kDelete, {buildingId});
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
