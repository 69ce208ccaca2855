#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include <climits>
#include <fstream>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"
#include "tests/support/headless_env.h"

namespace {

class BuildingStoreTest : public stackvale::test::EngineTest {
  protected:
    GameDataManager* data() { return GameDataManager::GetInstance(); }
    static Building make(int tower, int row, int col) { return {0, tower, row, col, 40, 400}; }
};

TEST_F(BuildingStoreTest, FirstLoadCreatesTheTableThenReadsIt) {
    BuildingListResult first = data()->loadBuildings();
    EXPECT_TRUE(first.ok);
    EXPECT_TRUE(first.buildings.empty());
    std::ifstream file(writableDir_ + "stackvale.db");
    EXPECT_TRUE(file.good());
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
    BuildingListResult r = data()->insertBuilding(make(2, 2, 2));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.buildings.size(), 2u);
    r = data()->deleteBuilding(99);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.buildings.size(), 2u);
}

TEST_F(BuildingStoreTest, FailuresReportNotOkWithoutCrashing) {
    // A damaged database file.
    std::ofstream(writableDir_ + "stackvale.db", std::ios::binary) << std::string(4096, 'x');
    EXPECT_FALSE(data()->loadBuildings().ok);
    BuildingListResult r = data()->insertBuilding(make(1, 0, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.buildings.empty());
    EXPECT_FALSE(data()->deleteBuilding(1).ok);

    // A writable directory that cannot be written (root ignores permissions; use a file instead).
    const std::string notADirectory = writableDir_ + "plain-file";
    std::ofstream(notADirectory) << "x";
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

TEST_F(BuildingStoreTest, InsertBeforeTheTableExistsFailsAndKeepsTheList) {
    BuildingListResult r = data()->insertBuilding(make(1, 0, 0));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.buildings.empty());
    EXPECT_TRUE(data()->loadBuildings().ok);
    EXPECT_TRUE(data()->insertBuilding(make(1, 0, 0)).ok);
}

}  // namespace

namespace {

TEST_F(BuildingStoreTest, CommitAllBestLeavesAnUnconfirmedPlayerAlone) {
    data()->commitAllBest();
    std::ifstream file(writableDir_ + "stackvale.db");
    EXPECT_FALSE(file.good());
}

}  // namespace
