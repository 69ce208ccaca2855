// Seeding the player service with made-up players for local play and screen tests.
#include "demo_players.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "player_store.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace {

const std::vector<std::string> kCountries = {"US", "JP", "BR", "DE"};

class DemoPlayersTest : public ::testing::Test {
  protected:
    // A failed ASSERT returns from this helper only and the calling test goes on, though it is
    // still marked as failed.
    void open(PlayerStore& store, const std::string& name) {
        std::string error;
        ASSERT_TRUE(store.open(stackvale::test::makeTempDirectory("demo-players") + name, error))
            << error;
    }
};

TEST_F(DemoPlayersTest, FillsBothLeaderboardsOfAnEmptyStoreOnceAndAlwaysAlike) {
    PlayerStore store, twin;
    open(store, "players.db");
    open(twin, "twin.db");
    std::string error;
    // Both stores get the same count and countries, so any difference found between them below
    // comes from seeding that does not repeat itself.
    ASSERT_TRUE(seedDemoPlayers(store, 40, kCountries, error)) << error;
    ASSERT_TRUE(seedDemoPlayers(twin, 40, kCountries, error)) << error;
    EXPECT_EQ(store.playerCount(), 40);

    for (int leaderboard : kLeaderboardIds) {
        SCOPED_TRACE(leaderboard);
        // The limit of 100 lies above the 40 seeded players, so a surplus entry would show in the
        // size.
        const auto top = store.topEntries(leaderboard, 100);
        ASSERT_EQ(top.size(), 40u) << "every seeded player holds a value on every leaderboard";
        std::set<std::string> countries;
        for (std::size_t i = 0; i < top.size(); ++i) {
            // Ranks must run from 1 to 40 without a gap or a shared place.
            EXPECT_EQ(top[i].rank, static_cast<int>(i) + 1);
            EXPECT_TRUE(store.findPlayer(top[i].playerId)->confirmed);
            countries.insert(top[i].country);
        }
        EXPECT_GT(countries.size(), 1u);
        const auto same = twin.topEntries(leaderboard, 100);
        ASSERT_EQ(same.size(), top.size());
        for (std::size_t i = 0; i < top.size(); ++i) {
            // Twins are compared place by place on name and value; player ids are not compared.
            EXPECT_EQ(same[i].nickName, top[i].nickName);
            EXPECT_EQ(same[i].value, top[i].value);
        }
    }

    // A restarted service keeps the people it has rather than adding another crowd.
    ASSERT_TRUE(seedDemoPlayers(store, 40, kCountries, error)) << error;
    // The second call has to report success and add nobody: 40 players, not 80.
    EXPECT_EQ(store.playerCount(), 40);
}

TEST_F(DemoPlayersTest, TheServiceRefusesASeedCountOutOfRange) {
    for (const char* count : {"0", "1001", "-3", "many"}) {
        stackvale::test::PlayerServiceFixture service({"--seed-players", count});
        EXPECT_FALSE(service.started()) << count;
    }
    // An accepted count shows that the refusals above come from the values and not from the option
    // itself.
    stackvale::test::PlayerServiceFixture seeded({"--seed-players", "30"});
    EXPECT_TRUE(seeded.started()) << seeded.error();
}

}  // namespace
