/*
 * Checks that commitAllBest sends the best score to leaderboard 17 and the city's population to
 * leaderboard 18, against one PlayerServiceFixture shared by the suite. The player must be
 * confirmed through processInitTOVHService before anything is committed. Answers arrive by
 * callback while frames run, so ownRecord installs a listener, waits for it and returns the
 * record.
 */
#include <gtest/gtest.h>

#include "data/game_data_manager.h"
#include "service/tov_hub_service.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace {

using stackvale::test::PlayerServiceFixture;

class RecordCatcher : public TovHubServiceListener {
  public:
    explicit RecordCatcher(GamePlayerRecord* out, bool* arrived) : out_(out), arrived_(arrived) {}
    void tovhRequestGetPlayerRecordCallBack(bool ok, GamePlayerRecord record) override {
        *arrived_ = true;
        // Arrival is flagged on failure too, so the wait ends and the record keeps its default
        // values.
        if (ok) *out_ = record;
    }

  private:
    GamePlayerRecord* out_;
    bool* arrived_;
};

class CommitAllBestTest : public stackvale::test::EngineTest {
  protected:
    static void SetUpTestSuite() { service_ = new PlayerServiceFixture; }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(service_->started()) << service_->error();
        TovHubService::GetInstance()->configure(service_->settings());
    }
    void TearDown() override {
        TovHubService::GetInstance()->removeListener();
        EngineTest::TearDown();
    }

    GamePlayerRecord ownRecord(int leaderboardId) {
        GamePlayerRecord record;
        bool arrived = false;
        TovHubService::GetInstance()->setListener(new RecordCatcher(&record, &arrived));
        TovHubService::GetInstance()->requestGetPlayerRecord(leaderboardId);
        EXPECT_TRUE(runFramesUntil([&] { return arrived; }));
        // The catcher holds pointers to this function's locals, so it must be removed before they
        // go out of scope.
        TovHubService::GetInstance()->removeListener();
        return record;
    }

    static PlayerServiceFixture* service_;
};

PlayerServiceFixture* CommitAllBestTest::service_ = nullptr;

TEST_F(CommitAllBestTest, ConfirmedPlayerSubmitsBestScoreAndPopulation) {
    bool confirmed = false;
    bool finished = false;
    TovHubService::GetInstance()->processInitTOVHService([&](bool ok) {
        confirmed = ok;
        finished = true;
    });
    ASSERT_TRUE(runFramesUntil([&] { return finished; }));
    ASSERT_TRUE(confirmed);

    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    data->bestScore = 321;

    // No buildings yet: the population submitted is 0.
    data->commitAllBest();
    // Submitting is asynchronous, so the record is requested again until the new value shows.
    EXPECT_TRUE(runFramesUntil([&] { return ownRecord(17).value == 321; }));
    EXPECT_EQ(ownRecord(18).value, 0);

    // No loadBuildings call comes before these inserts, so the calls above must already have
    // created the table. The populations add up to 400 + 250 = 650.
    data->insertBuilding({0, 1, 0, 0, 40, 400});
    data->insertBuilding({0, 2, 1, 1, 45, 250});
    data->commitAllBest();
    EXPECT_TRUE(runFramesUntil([&] { return ownRecord(18).value == 650; }));
}

}  // namespace
