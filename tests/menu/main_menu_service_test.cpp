// The main menu and the player service on loopback: each menu submits the best results and asks
// for the player's own best-score entry.
#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "menu/main_menu_scene.h"
#include "service/tov_hub_service.h"
#include "tests/support/main_menu_fixture.h"
#include "tests/support/player_service_fixture.h"
#include "tests/support/recording_service_listener.h"

namespace stackvale::test {
namespace {

class MainMenuServiceTest : public MainMenuTest {
  protected:
    static void SetUpTestSuite() { service_ = new PlayerServiceFixture; }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }
    void SetUp() override {
        MainMenuTest::SetUp();
        ASSERT_TRUE(service_->started()) << service_->error();
        TovHubService::GetInstance()->configure(service_->settings());
    }
    void TearDown() override {
        TovHubService::GetInstance()->removeListener();
        MainMenuTest::TearDown();
    }

    bool confirmPlayer() {
        bool confirmed = false;
        bool finished = false;
        TovHubService::GetInstance()->processInitTOVHService([&](bool ok) {
            confirmed = ok;
            finished = true;
        });
        return runFramesUntil([&] { return finished; }) && confirmed;
    }

    static PlayerServiceFixture* service_;
};

PlayerServiceFixture* MainMenuServiceTest::service_ = nullptr;

TEST_F(MainMenuServiceTest, AConfirmedPlayersMenuSubmitsTheBestScoreAndReceivesItsOwnEntry) {
    ASSERT_TRUE(confirmPlayer());
    storeReturningPlayer();
    engine::KeyValueStore::getInstance()->setIntegerForKey("best_score_key", 321);
    MainMenuScene* menu = openMenu();
    ASSERT_TRUE(runFramesUntil([menu] { return menu->playerRecord.has_value(); }));
    EXPECT_TRUE(menu->playerRecord->isMine);

    // The submission is not answered: ask for the entry until the score has reached it.
    TovHubService* service = TovHubService::GetInstance();
    service->removeListener();
    ListenerLog log;
    service->setListener(new RecordingListener(log));
    EXPECT_TRUE(runFramesUntil([&] {
        if (log.recordCalls > 0 && log.record.value == 321) {
            return true;
        }
        const int asked = log.recordCalls;
        service->requestGetPlayerRecord(17);
        return runFramesUntil([&] { return log.recordCalls > asked; }) && log.record.value == 321;
    }));
}

}  // namespace
}  // namespace stackvale::test
