// The desktop game played end to end by its own bot, headless, as the program is run for demos
// and benchmarks: whole rounds from the first drop to the reward's shower and the exit, checked
// through the run's report and through what the store holds afterwards.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/headless_env.h"

namespace {

struct GameRun {
    int exitStatus = -1;
    rapidjson::Document report;
};

/// Runs the game headless with `arguments` on a fresh save folder and reads its report.
GameRun runGame(const std::string& folder, std::vector<std::string> arguments) {
    const std::string reportFile = folder + "/report.json";
    std::vector<std::string> command = {"stackvale", "--headless", "--writable",
                                        folder,      "--report",   reportFile};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    GameRun run;
    const pid_t game = ::fork();
    if (game == 0) {
        ::execv(STACKVALE_GAME_BIN, argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (game < 0 || ::waitpid(game, &status, 0) != game || !WIFEXITED(status)) {
        return run;
    }
    run.exitStatus = WEXITSTATUS(status);
    std::ifstream in(reportFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.report.Parse(text.c_str());
    return run;
}

int count(const rapidjson::Value& list, const char* name) {
    int n = 0;
    for (const auto& item : list.GetArray()) {
        n += std::string(item.GetString()) == name ? 1 : 0;
    }
    return n;
}

struct RoundCase {
    const char* name;
    std::vector<std::string> arguments;
    bool continues;   ///< every fall the round can survive is continued by a video
    bool doubled;     ///< the game-over reward is taken with the video
    int stepChanges;  ///< at least this many steps completed before the end
};

class QuickGameRunTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(QuickGameRunTest, ARoundPlaysToItsRewardAndTheStoreKeepsEveryDiamond) {
    const RoundCase& c = GetParam();
    const std::string folder = stackvale::test::makeTempDirectory("run");
    std::vector<std::string> arguments = c.arguments;
    // Far more game time than the round needs: a stuck round fails instead of hanging.
    arguments.insert(arguments.end(), {"--until-game-over", "--frames", "60000"});
    const GameRun run = runGame(folder, arguments);
    ASSERT_EQ(run.exitStatus, 0);
    const rapidjson::Document& report = run.report;
    ASSERT_TRUE(report.IsObject());
    ASSERT_STREQ(report["endReason"].GetString(), "gameOver");

    int landed = 0;
    int score = 0;
    for (const auto& landing : report["landings"].GetArray()) {
        landed += landing["diamonds"].GetInt();
        score += landing["accuracy"].GetInt();
        EXPECT_GE(landing["diamonds"].GetInt(), 0);
    }
    const int roundDiamonds = report["roundDiamonds"].GetInt();
    EXPECT_EQ(roundDiamonds, landed);
    EXPECT_EQ(report["score"].GetInt(), score);

    const rapidjson::Value& popups = report["popups"];
    ASSERT_GE(popups.Size(), 2u);
    EXPECT_STREQ(popups[popups.Size() - 1].GetString(), "gameOver");
    EXPECT_EQ(count(popups, "gameOver"), 1);
    const int falls = count(popups, "danger");
    EXPECT_GE(falls, 1);
    EXPECT_EQ(report["continues"].GetInt(), c.continues ? falls : 0);
    EXPECT_LE(report["peakBodies"].GetInt(), 5);
    EXPECT_GE(report["widthLevel"].GetInt(), c.stepChanges);
    EXPECT_GE(count(popups, "bonus"), c.stepChanges) << "a video was ready at each change";

    // What the store file holds once the program has gone: the landings' diamonds, the reward
    // (halved, or whole after the video), the best results and one round played.
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::KeyValueStore::getInstance()->reload();
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    const int reward = c.doubled ? roundDiamonds : roundDiamonds / 2;
    EXPECT_EQ(data->totalCoin, 1000 + landed + reward);
    EXPECT_EQ(data->bestScore, std::max(10, score));
    EXPECT_EQ(data->bestFloor, std::max(10, report["floorCount"].GetInt()));
    EXPECT_EQ(data->numberOfRound, 1);
    EXPECT_EQ(report["stored"]["totalCoin"].GetInt(), data->totalCoin);

    // From the splash through the menu into the round, and back to the menu after it.
    std::vector<std::string> scenes;
    for (const auto& scene : report["scenes"].GetArray()) {
        scenes.emplace_back(scene.GetString());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "mainMenu", "quickGame", "mainMenu"}));
    EXPECT_GT(report["launchToMenuSeconds"].GetDouble(), 0.0);
    EXPECT_FALSE(data->firstPlay) << "the first launch's how-to-play pages were read";
}

// The first round climbs through two step changes, falls, continues, falls again in the same
// step and doubles its reward; the second falls at once and takes neither video.
INSTANTIATE_TEST_SUITE_P(
    Rounds, QuickGameRunTest,
    ::testing::Values(
        RoundCase{
            "climbsContinuesAndDoubles", {"--autoplay=random:0.25", "--seed", "1"}, true, true, 2},
        RoundCase{"fallsAndTakesNoVideo",
                  {"--autoplay=offset:0.8,nocontinue,nodouble", "--seed", "3"},
                  false,
                  false,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuickGameRunTest, TheMenuTourVisitsEveryPopupAndEndsOnTheMenu) {
    const std::string folder = stackvale::test::makeTempDirectory("run");
    const GameRun tour = runGame(folder, {"--autoplay=menu-tour", "--frames", "20000"});
    ASSERT_EQ(tour.exitStatus, 0);
    EXPECT_STREQ(tour.report["endReason"].GetString(), "tour");
    EXPECT_EQ(tour.report["scenes"].Size(), 2u) << "splash and menu only";
    EXPECT_EQ(tour.report["stored"]["totalCoin"].GetInt(), 1000) << "nothing was bought";
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::KeyValueStore::getInstance()->reload();
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    EXPECT_FALSE(data->firstPlay);
    EXPECT_TRUE(data->soundOn && data->musicOn) << "each switch was turned twice";
    EXPECT_EQ(data->selectedTower, 0);
}

TEST(QuickGameRunTest, AClimbEndsAtTheAskedFloorAndAFrameLimitEndsAnyRun) {
    const GameRun climb = runGame(stackvale::test::makeTempDirectory("run"),
                                  {"--autoplay", "--seed", "5", "--until-floor", "8"});
    ASSERT_EQ(climb.exitStatus, 0);
    EXPECT_STREQ(climb.report["endReason"].GetString(), "floor");
    EXPECT_EQ(climb.report["floorCount"].GetInt(), 8);
    EXPECT_EQ(climb.report["landings"].Size(), 6u);
    for (const auto& landing : climb.report["landings"].GetArray()) {
        EXPECT_GE(landing["accuracy"].GetInt(), 90) << "a perfect aim";
    }

    const GameRun frames = runGame(stackvale::test::makeTempDirectory("run"), {"--frames", "90"});
    ASSERT_EQ(frames.exitStatus, 0);
    EXPECT_STREQ(frames.report["endReason"].GetString(), "frames");
    EXPECT_EQ(frames.report["frames"].GetInt(), 90);
    EXPECT_NEAR(frames.report["gameSeconds"].GetDouble(), 1.5, 1e-5);
    EXPECT_EQ(frames.report["landings"].Size(), 0u);
}

}  // namespace
