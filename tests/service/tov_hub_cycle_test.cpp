// The whole identity cycle against the local player service, which checks every signed digest
// itself: a wrong salt, field or order on our side shows up here as a refused request.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "service/tov_hub_service.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"
#include "tests/support/recording_service_listener.h"

namespace {

using stackvale::test::ListenerLog;
using stackvale::test::RecordingListener;

using engine::KeyValueStore;
using stackvale::test::PlayerServiceFixture;
using SteadyClock = std::chrono::steady_clock;

// Drives the client through real requests and runs frames until each answer arrives. The client is
// a singleton, so SetUp resets what an earlier test left in it. Answers come back either through a
// callback or through the listener, which writes them into log_.
class TovHubCycleTest : public stackvale::test::EngineTest {
  protected:
    // One service process is shared by the whole suite, so players and records from earlier tests
    // may still be there.
    static void SetUpTestSuite() { playerService_ = new PlayerServiceFixture; }
    static void TearDownTestSuite() {
        delete playerService_;
        playerService_ = nullptr;
    }

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(playerService_->started()) << playerService_->error();
        KeyValueStore::getInstance()->reload();
        service_ = TovHubService::GetInstance();
        // Zero stands for no player yet, so the next start-up has to register instead of going on
        // with the id of the test before.
        service_->playerId = 0;
        // Read the way the front end reads it.
        service_->configure(loadServiceSettings(playerService_->settingsPath()));
        service_->setListener(new RecordingListener(log_));
    }
    void TearDown() override {
        service_->removeListener();
        // Empty settings keep later tests in the same program from reaching this service through
        // the singleton.
        service_->configure(ServiceSettings{});
        EngineTest::TearDown();
    }

    /// Runs the start-up sequence; returns the flag it reported.
    bool initialise() {
        // Counts answers apart from the flag they carry, because a refused start-up is also an
        // answer and must end the wait.
        int calls = 0;
        bool confirmed = false;
        service_->processInitTOVHService([&](bool ok) {
            ++calls;
            confirmed = ok;
        });
        EXPECT_TRUE(runFramesUntil([&] { return calls > 0; }));
        return confirmed;
    }

    PlayerDetailModel detail() {
        bool done = false;
        PlayerDetailModel model;
        service_->requestPlayerDetail([&](bool ok, PlayerDetailModel m) {
            done = true;
            EXPECT_TRUE(ok);
            model = std::move(m);
        });
        EXPECT_TRUE(runFramesUntil([&] { return done; }));
        return model;
    }

    GamePlayerRecord ownRecord(int leaderboardId) {
        // The log keeps the last record, so the wait is for the count to rise. Otherwise an
        // earlier answer could be taken for this one.
        const int before = log_.recordCalls;
        service_->requestGetPlayerRecord(leaderboardId);
        EXPECT_TRUE(runFramesUntil([&] { return log_.recordCalls > before; }));
        EXPECT_TRUE(log_.lastSuccess);
        return log_.record;
    }

    static PlayerServiceFixture* playerService_;
    TovHubService* service_ = nullptr;
    ListenerLog log_;
};

PlayerServiceFixture* TovHubCycleTest::playerService_ = nullptr;

// Each step builds on the one before: the id from registration signs the update, and the name and
// avatar stored there must come back with the record and on the leaderboard.
TEST_F(TovHubCycleTest, RegisterConfirmPlaySubmitAndReadBack) {
    ASSERT_TRUE(initialise());
    const int id = service_->playerId;
    EXPECT_GT(id, 0);
    // Reloading makes the checks below read what was really stored, not values still held in
    // memory.
    KeyValueStore::getInstance()->reload();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("TOVHUB_GAME_ID_KEY"), id);
    EXPECT_TRUE(KeyValueStore::getInstance()->getBoolForKey("TOVHUB_CONFIRM_KEY"));
    EXPECT_TRUE(service_->getServiceStatus());
    EXPECT_TRUE(initialise()) << "a confirmed player is not registered again";
    EXPECT_EQ(service_->playerId, id);
    service_->requestPingPlayer();

    const PlayerDetailModel given = detail();
    EXPECT_EQ(given.id, id);
    EXPECT_FALSE(given.nickName.empty());

    Avatar avatar;
    avatar.hair = {5, 3};
    avatar.body = {1, 0};
    avatar.eye = {2, 4};
    avatar.brow = {1, 6};
    avatar.mouth = {3, 0};
    avatar.clothes = {4, 0};
    avatar.background = {2, 1};
    avatar.frame = {1, 7};
    bool answered = false;
    bool updated = false;
    PlayerUpdateResponseModel update;
    service_->requestUpdatePlayer(avatar, "Rook", [&](bool ok, PlayerUpdateResponseModel m) {
        answered = true;
        updated = ok;
        update = std::move(m);
    });
    ASSERT_TRUE(runFramesUntil([&] { return answered; }));
    EXPECT_TRUE(updated);
    EXPECT_EQ(update.id, id);
    EXPECT_EQ(update.nickName, "Rook");
    // The answer to an update brings back the name but only a default avatar, so the stored avatar
    // is checked with a new detail request.
    EXPECT_EQ(update.avatar, Avatar{});
    const PlayerDetailModel changed = detail();
    EXPECT_EQ(changed.nickName, "Rook");
    EXPECT_EQ(changed.avatar, avatar);

    bool submitted = false;
    // Two boards get different values, so a record filed under the wrong board would show: 17 must
    // return 420 and 18 must return 35.
    service_->requestSubmitAndForgetPlayerRecords({{0, 17, 420}, {0, 18, 35}},
                                                  [&] { submitted = true; });
    // Its answer is not read, but once it is in, so are the values.
    ASSERT_TRUE(runFramesUntil([&] { return submitted; }));
    const GamePlayerRecord best = ownRecord(17);
    EXPECT_EQ(best.value, 420);
    EXPECT_EQ(best.rank, 1);
    EXPECT_EQ(best.nickName, "Rook");
    EXPECT_EQ(best.avatar, avatar);
    EXPECT_TRUE(best.isMine);
    EXPECT_FALSE(best.country.empty());
    EXPECT_EQ(ownRecord(18).value, 35);

    service_->requestGameLeaderboardRecords(17, 25);
    ASSERT_TRUE(runFramesUntil([&] { return log_.leaderboardCalls == 1; }));
    EXPECT_TRUE(log_.lastSuccess);
    ASSERT_FALSE(log_.records.empty());
    // Other players may be listed too, so the loop looks for the entry marked as ours and the flag
    // proves there was one.
    bool foundMine = false;
    for (const GamePlayerRecord& entry : log_.records) {
        if (entry.isMine) {
            foundMine = true;
            EXPECT_EQ(entry.value, 420);
            EXPECT_EQ(entry.nickName, "Rook");
        }
    }
    EXPECT_TRUE(foundMine);
}

TEST_F(TovHubCycleTest, WrongSaltsGetTheConfirmationRefused) {
    ServiceSettings wrong = loadServiceSettings(playerService_->settingsPath());
    // Moves every salt down by one place, with the first going to the end. Count and length stay
    // right, so the settings still load as usual and only the signed digests come out wrong.
    std::rotate(wrong.salts.begin(), wrong.salts.begin() + 1, wrong.salts.end());
    service_->configure(wrong);
    EXPECT_FALSE(initialise());
    KeyValueStore::getInstance()->reload();
    EXPECT_NE(KeyValueStore::getInstance()->getIntegerForKey("TOVHUB_GAME_ID_KEY"), 0)
        << "registration is unsigned and succeeds; the id is kept";
    EXPECT_FALSE(KeyValueStore::getInstance()->getBoolForKey("TOVHUB_CONFIRM_KEY"));
    EXPECT_FALSE(service_->getServiceStatus());
}

// Unlike the test with wrong salts, not even the unsigned registration gets through here, so no id
// is stored.
TEST_F(TovHubCycleTest, ServiceWithAnUntrustedCertificateIsNotTalkedTo) {
    ServiceSettings settings = loadServiceSettings(playerService_->settingsPath());
    // Without this file the client has no reason to trust the certificate of the local service,
    // and the connection fails before any request is sent.
    settings.caFile.clear();
    service_->configure(settings);
    EXPECT_FALSE(initialise());
    KeyValueStore::getInstance()->reload();
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("TOVHUB_GAME_ID_KEY"), 0);
}

}  // namespace
