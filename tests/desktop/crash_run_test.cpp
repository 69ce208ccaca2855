// The real game killed (SIGKILL) just before each of its durable writes in turn, then launched
// again on the same save folder: every landing's diamonds, the round's end, a built tower and the
// city's daily income are found whole or not at all, never half, never twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/storage/key_value_store.h"
#include "tests/desktop/game_run_fixture.h"
#include "tests/support/headless_env.h"

namespace {

/// More writes than any run below makes: a run still writing past it is a fault.
constexpr int kMostWritesOfARun = 16;
const std::vector<std::string> kRelaunch = {"--frames", "120"};

std::vector<std::string> killedAt(int write, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--kill-at-write", std::to_string(write)});
    return arguments;
}

/// Diamonds, rounds and best score as a launch reads them.
using Progress = std::tuple<int, int, int>;

Progress progressOf(const std::string& folder) {
    const GameDataManager* data = storeOf(folder);
    return {data->totalCoin, data->numberOfRound, data->bestScore};
}

TEST(CrashRunTest, AQuickGameKilledAtAnyWriteKeepsEachLandingAndTheRoundsEndWholeOrNotAtAll) {
    const std::vector<std::string> round = {"--autoplay=offset:0.3,nocontinue,nodouble",
                                            "--seed",
                                            "5",
                                            "--until-game-over",
                                            "--frames",
                                            "60000"};
    const std::string reference = stackvale::test::makeTempDirectory("crash-round");
    const GameRun played = runGame(reference, round);
    ASSERT_EQ(played.exitStatus, 0);
    ASSERT_STREQ(played.report["endReason"].GetString(), "gameOver");

    // What may survive: the diamonds of the first k landings; then the round counted with its
    // best score; then its reward.
    std::set<Progress> whole = {{1000, 0, 10}};
    int landed = 0;
    for (const auto& landing : played.report["landings"].GetArray()) {
        landed += landing["diamonds"].GetInt();
        whole.insert({1000 + landed, 0, 10});
    }
    const int best = std::max(10, played.report["score"].GetInt());
    whole.insert({1000 + landed, 1, best});
    whole.insert(progressOf(reference));
    ASSERT_GT(std::get<0>(progressOf(reference)), 1000 + landed) << "the reward was paid";

    for (int write = 1; write <= kMostWritesOfARun; ++write) {
        SCOPED_TRACE("killed before write " + std::to_string(write));
        const std::string folder = stackvale::test::makeTempDirectory("crash-round");
        const GameRun killed = runGame(folder, killedAt(write, round));
        const Progress found = progressOf(folder);
        EXPECT_EQ(whole.count(found), 1u) << "diamonds " << std::get<0>(found) << ", rounds "
                                          << std::get<1>(found) << ", best " << std::get<2>(found);
        if (killed.exitStatus == 0) {
            EXPECT_EQ(found, progressOf(reference));
            return;
        }
    }
    FAIL() << "the round made more writes than it should";
}

TEST(CrashRunTest, ATowerKilledAnywhereFromItsOrderToItsPlacingStandsOnceAndPaysOnceADay) {
    const std::vector<std::string> build = {"--autoplay=build:0", "--seed", "2", "--frames",
                                            "60000"};
    std::string placed;
    for (int write = 1; write <= kMostWritesOfARun && placed.empty(); ++write) {
        SCOPED_TRACE("killed before write " + std::to_string(write));
        const std::string folder = stackvale::test::makeTempDirectory("crash-build");
        const GameRun killed = runGame(folder, killedAt(write, build));
        ASSERT_EQ(runGame(folder, kRelaunch).exitStatus, 0);

        const int rounds = storeOf(folder)->numberOfRound;
        const bool waiting =
            engine::KeyValueStore::getInstance()->getIntegerForKey("pending_floors_key", -1) >= 0;
        const std::size_t standing = tableRows(folder).size();
        // Built (the round counted): it stands or waits to be placed, never both, never twice.
        EXPECT_EQ(standing + (waiting ? 1 : 0), rounds == 1 ? 1u : 0u)
            << "rows " << standing << (waiting ? ", waiting" : "") << ", rounds " << rounds;
        if (killed.exitStatus == 0) {
            EXPECT_EQ(standing, 1u);
            placed = folder;
        }
    }
    ASSERT_FALSE(placed.empty()) << "the run made more writes than it should";

    // A day later the menu pays the income: killed at any write, the next launch that day has
    // paid it exactly once.
    const GameDataManager* before = storeOf(placed);
    const int expected = before->totalCoin + before->landTaxAmount;
    ASSERT_GT(before->landTaxAmount, 0);
    const std::vector<std::string> nextDay = {"--clock-offset", "86400", "--frames", "600"};
    for (int write = 1; write <= kMostWritesOfARun; ++write) {
        SCOPED_TRACE("next day, killed before write " + std::to_string(write));
        const std::string folder = stackvale::test::makeTempDirectory("crash-income");
        std::filesystem::copy(placed, folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        const GameRun killed = runGame(folder, killedAt(write, nextDay));
        ASSERT_EQ(runGame(folder, nextDay).exitStatus, 0);
        EXPECT_EQ(storeOf(folder)->totalCoin, expected);
        if (killed.exitStatus == 0) {
            return;
        }
    }
    FAIL() << "the next day's launch made more writes than it should";
}

}  // namespace
