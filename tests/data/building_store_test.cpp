/*
 * Exercises the building table that GameDataManager keeps in stackvale.db, using a real SQLite
 * file in the test's writable folder. Most cases call loadBuildings first, because it creates the
 * table that insertBuilding and deleteBuilding need, and then check the BuildingListResult of each
 * call: ok says whether it worked, buildings is the list after it. Damaged files and foreign rows
 * are written behind the manager's back, through file streams or sqlite3 directly. The manager and
 * FileUtils are singletons, so a writable path set within a test holds for the calls that follow
 * it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"
#include "tests/support/headless_env.h"

namespace {

// writableDir_ comes from EngineTest and has to end in a separator, since file names are appended
// to it directly.
class BuildingStoreTest : public stackvale::test::EngineTest {
  protected:
    GameDataManager* data() { return GameDataManager::GetInstance(); }
    // The leading 0 is the buildingId and asks the store to assign a key; floors and population
    // are fixed at 40 and 400.
    static Building make(int tower, int row, int col) { return {0, tower, row, col, 40, 400}; }
};

TEST_F(BuildingStoreTest, FirstLoadCreatesTheTableThenReadsIt) {
    BuildingListResult first = data()->loadBuildings();
    EXPECT_TRUE(first.ok);
    EXPECT_TRUE(first.buildings.empty());
    std::ifstream file(writableDir_ + "stackvale.db");
    EXPECT_TRUE(file.good());
    // The second load takes the other path, where the file and the table already exist.
    BuildingListResult second = data()->loadBuildings();
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.buildings.empty());
}

TEST_F(BuildingStoreTest, KeysAreAssignedAndTheLargestIsReused) {
    data()->loadBuildings();
    BuildingListResult r = data()->insertBuilding(make(3, 1, 2));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.buildings.size(), 1u);
    EXPECT_EQ(r.buildings[0].buildingId, 1);
    EXPECT_EQ(r.buildings[0].towerId, 3);
    EXPECT_EQ(r.buildings[0].row, 1);
    EXPECT_EQ(r.buildings[0].col, 2);
    EXPECT_EQ(r.buildings[0].floors, 40);
    EXPECT_EQ(r.buildings[0].population, 400);

    data()->insertBuilding(make(4, 0, 0));
    r = data()->deleteBuilding(2);
    ASSERT_TRUE(r.ok);
    // Deleting key 2 left 1 as the largest, so this row gets 1 + 1 = 2 again. A key therefore
    // identifies a building only while its row exists.
    r = data()->insertBuilding(make(5, 0, 1));
    ASSERT_EQ(r.buildings.size(), 2u);
    EXPECT_EQ(r.buildings[1].buildingId, 2);

    // A key given is kept, so that a placed building can be found under it again.
    Building keyed = make(6, 2, 2);
    keyed.buildingId = 77;
    r = data()->insertBuilding(keyed);
    ASSERT_EQ(r.buildings.size(), 3u);
    EXPECT_EQ(r.buildings[2].buildingId, 77);
    EXPECT_FALSE(data()->insertBuilding(keyed).ok) << "a key is never taken twice";
}

TEST_F(BuildingStoreTest, MissingDeleteAndSharedSlotAreNoErrors) {
    data()->loadBuildings();
    data()->insertBuilding(make(1, 2, 2));
    // Both buildings sit at row 2, col 2: the table does not enforce one building per slot, so
    // code that needs this must check it itself.
    BuildingListResult r = data()->insertBuilding(make(2, 2, 2));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.buildings.size(), 2u);
    // A DELETE that matches no row still succeeds in SQL, so ok stays true and the list comes back
    // unchanged.
    r = data()->deleteBuilding(99);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.buildings.size(), 2u);
}

TEST_F(BuildingStoreTest, FailuresReportNotOkWithoutCrashing) {
    // A damaged database file.
    std::ofstream(writableDir_ + "stackvale.db", std::ios::binary) << std::string(4096, 'x');
    // The file has content but not the header SQLite expects at its start, so no statement can run
    // on it.
    EXPECT_FALSE(data()->loadBuildings().ok);
    BuildingListResult r = data()->insertBuilding(make(1, 0, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.buildings.empty());
    EXPECT_FALSE(data()->deleteBuilding(1).ok);

    // A writable directory that cannot be written (root ignores permissions; use a file instead).
    const std::string notADirectory = writableDir_ + "plain-file";
    std::ofstream(notADirectory) << "x";
    // plain-file is a regular file, so nothing can be created under plain-file/sub, whichever user
    // runs the test.
    engine::FileUtils::getInstance()->setWritablePath(notADirectory + "/sub");
    EXPECT_FALSE(data()->loadBuildings().ok);
    EXPECT_FALSE(data()->insertBuilding(make(1, 0, 0)).ok);
}

// An edited or foreign table may hold anything in a column: only an integer an int can hold is
// taken; anything else reads as -1, which no built building has, so the row counts as foreign.
TEST_F(BuildingStoreTest, OnlyIntegerColumnsAnIntCanHoldAreRead) {
    data()->loadBuildings();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((writableDir_ + "stackvale.db").c_str(), &db), SQLITE_OK);
    // The inserts name no columns and so depend on the table's order: buildingId, towerId, row,
    // col, floors, population. 4294967296 is 2^32, which cut to 32 bits would pass as 0;
    // -2147483649 is one below the smallest int and would wrap to a large positive row.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO tbl_buildings VALUES (1, 0, 0, 0, 40, 400);"
                           "INSERT INTO tbl_buildings VALUES (2, 0, 0, 1, 40, NULL);"
                           "INSERT INTO tbl_buildings VALUES (3, 0, 0, 2, 40, 'lots');"
                           "INSERT INTO tbl_buildings VALUES (4, 0, 0, 3, 40, 4294967296);"
                           "INSERT INTO tbl_buildings VALUES (5, 0, 0, 4, 12.5, 100);"
                           "INSERT INTO tbl_buildings VALUES (6, 'x', 1, 0, 40, 100);"
                           "INSERT INTO tbl_buildings VALUES (7, 1, -2147483649, 0, 40, 100);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const BuildingListResult r = data()->loadBuildings();
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.buildings.size(), 7u);
    // Each pair is the expected towerId and population. Rows 5 and 7 show valid values here
    // because their bad columns are floors and row, checked after the loop.
    const int read[7][2] = {{0, 400}, {0, -1}, {0, -1}, {0, -1}, {0, 100}, {-1, 100}, {1, 100}};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r.buildings[i].towerId, read[i][0]);
        EXPECT_EQ(r.buildings[i].population, read[i][1]);
    }
    EXPECT_EQ(r.buildings[4].floors, -1);
    EXPECT_EQ(r.buildings[6].row, -1);
    // Only the first row is a building of the city: 400 people of one type.
    EXPECT_EQ(data()->landTaxAmount, 420);
}

// Gives a folder a fixed text, as it cannot be read as a stream, so that the before and after
// comparison also works for that case.
std::string readBytes(const std::string& path) {
    if (std::filesystem::is_directory(path)) {
        return "a folder";
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ASSERT macros need a void function and return from this helper only; the calling test carries on
// after a failure.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// A database the game cannot use is refused at open, and never written: the city reads as not
// loaded, nothing is stored, and the file stays as it was for someone to look at.
TEST_F(BuildingStoreTest, AnUnusableDatabaseIsRefusedAndLeftUntouched) {
    struct Case {
        const char* name;
        // Receives the full path of stackvale.db, where nothing exists yet, and puts the unusable
        // thing there.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& db) {
             std::ofstream(db, std::ios::binary) << std::string(8192, '\x5a');
         }},
        {"another table of the same name",
         [](const std::string& db) {
             // This is a valid SQLite file with a table of the right name, so only a look at its
             // columns can tell that it is unusable.
             runSql(db, "CREATE TABLE tbl_buildings (name TEXT, owner TEXT)");
         }},
        {"a folder", [](const std::string& db) { std::filesystem::create_directory(db); }},
        {"cut short",
         [](const std::string& db) {
             // One transaction around the 3000 inserts avoids a commit to disk for each row. The
             // rows fill many pages, so the cut below removes real data.
             std::string rows = "BEGIN;";
             for (int i = 0; i < 3000; ++i) {
                 rows +=
                     "INSERT INTO tbl_buildings (towerId,row,col,floors,population) VALUES "
                     "(1,2,3,40,400);";
             }
             runSql(db, std::string("CREATE TABLE tbl_buildings (buildingId INTEGER PRIMARY KEY,"
                                    "towerId INT,row INT,col INT,floors INT,population INT);") +
                            rows + "COMMIT;");
             // Half the file still starts with a valid header and schema, but pages that the
             // header counts are gone.
             std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // writableDir_ and the path in FileUtils must change together, or the checks would look at
        // a different folder from the one the manager uses.
        writableDir_ = stackvale::test::makeTempDirectory("unusable");
        engine::FileUtils::getInstance()->setWritablePath(writableDir_);
        const std::string db = writableDir_ + "stackvale.db";
        c.make(db);
        const std::string before = readBytes(db);

        // Asked before any load, so the answer cannot rest on an earlier failed call.
        EXPECT_TRUE(data()->isBuildingDatabaseUnreadable());
        EXPECT_FALSE(data()->canStoreBuildings());
        const BuildingListResult loaded = data()->loadBuildings();
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.buildings.empty());
        EXPECT_FALSE(data()->insertBuilding(make(1, 0, 0)).ok);
        EXPECT_FALSE(data()->deleteBuilding(1).ok);
        // Compared after the queries, the load, the insert and the delete, so a write by any of
        // them would show.
        EXPECT_EQ(readBytes(db), before);
        EXPECT_EQ(std::filesystem::is_directory(db), std::string(c.name) == "a folder");
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(writableDir_)) {
            names.insert(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::set<std::string>{"stackvale.db"}) << "no journal left beside it";
    }
}

// A missing database is no problem (it is made when the city needs it) and asking does not make
// it; a read-only save folder is read but takes no building.
TEST_F(BuildingStoreTest, AMissingDatabaseIsFineAndAReadOnlyFolderIsOnlyRead) {
    const std::string db = writableDir_ + "stackvale.db";
    EXPECT_FALSE(data()->isBuildingDatabaseUnreadable());
    EXPECT_FALSE(std::filesystem::exists(db));
    EXPECT_TRUE(data()->canStoreBuildings());
    ASSERT_TRUE(data()->loadBuildings().ok);
    ASSERT_TRUE(data()->insertBuilding(make(2, 1, 1)).ok);
    const std::string before = readBytes(db);

    engine::FileUtils::getInstance()->setWritablePathReadOnly(true);
    EXPECT_FALSE(data()->canStoreBuildings());
    const BuildingListResult loaded = data()->loadBuildings();
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.buildings.size(), 1u);
    EXPECT_FALSE(data()->insertBuilding(make(3, 0, 0)).ok);
    // The flag sits in the FileUtils singleton, so it is cleared here rather than left set.
    engine::FileUtils::getInstance()->setWritablePathReadOnly(false);
    EXPECT_EQ(readBytes(db), before);
}

// Pins the order of calls: insertBuilding does not create the table, loadBuildings does. The
// failed insert must leave nothing behind that stops the later load and the same insert from
// working.
TEST_F(BuildingStoreTest, InsertBeforeTheTableExistsFailsAndKeepsTheList) {
    BuildingListResult r = data()->insertBuilding(make(1, 0, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.buildings.empty());
    EXPECT_TRUE(data()->loadBuildings().ok);
    EXPECT_TRUE(data()->insertBuilding(make(1, 0, 0)).ok);
}

}  // namespace

namespace {

// The player service was never initialised here, so no player is confirmed. The absent file shows
// that commitAllBest returns before it opens the database, which would have created it.
TEST_F(BuildingStoreTest, CommitAllBestLeavesAnUnconfirmedPlayerAlone) {
    data()->commitAllBest();
    std::ifstream file(writableDir_ + "stackvale.db");
    EXPECT_FALSE(file.good());
}

}  // namespace
