#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
