// The desktop game played end to end by its own bot, headless, as the program is run for demos
// and benchmarks: whole rounds from the first drop to the reward's shower and the exit, the menu's
// tours, and the walk through the player's profile against the player service on loopback,
// checked through the run's report and through what the store and the service hold afterwards.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "service/tov_hub_service.h"
#include "tests/desktop/game_run_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"
#include "tests/support/silent_listener.h"

namespace {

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

// Each timed offer opened is taken: the wheel is spun and the free diamonds' video watched, so
// each opens again only once its timer (5 and 2 minutes) has run out anew.
TEST(QuickGameRunTest, TheRewardsPlanTakesEveryOfferItOpens) {
    const GameRun run = runGame(stackvale::test::makeTempDirectory("run"),
                                {"--autoplay=random:0.25,rewards", "--seed", "1",
                                 "--until-game-over", "--frames", "60000"});
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0);
    const rapidjson::Document& report = run.report;
    ASSERT_STREQ(report["endReason"].GetString(), "gameOver");
    const double minutes = report["gameSeconds"].GetDouble() / 60.0;
    const int wheels = count(report["popups"], "luckyWheel");
    const int freeDiamonds = count(report["popups"], "freeDiamonds");
    EXPECT_GE(wheels, 1);
    EXPECT_LE(wheels, 1 + static_cast<int>(minutes / 5.0));
    EXPECT_GE(freeDiamonds, 1);
    EXPECT_LE(freeDiamonds, 1 + static_cast<int>(minutes / 2.0));
    int landed = 0;
    for (const auto& landing : report["landings"].GetArray()) {
        landed += landing["diamonds"].GetInt();
    }
    EXPECT_GT(report["stored"]["totalCoin"].GetInt(), 1000 + 2 * landed) << "the offers paid";
}

// Round after round from the menu: each is reported with its own landings and numbers, and the
// top-level fields are the last round's.
TEST(QuickGameRunTest, EachRoundOfARunIsReportedApart) {
    const GameRun run =
        runGame(stackvale::test::makeTempDirectory("run"),
                {"--autoplay=offset:0.8,nocontinue,nodouble", "--seed", "3", "--frames", "5000"});
    ASSERT_EQ(run.exitStatus, 0);
    const rapidjson::Value& rounds = run.report["rounds"];
    ASSERT_GE(rounds.Size(), 3u);
    for (const auto& round : rounds.GetArray()) {
        EXPECT_STREQ(round["scene"].GetString(), "quickGame");
        int score = 0;
        int diamonds = 0;
        for (const auto& landing : round["landings"].GetArray()) {
            score += landing["accuracy"].GetInt();
            diamonds += landing["diamonds"].GetInt();
        }
        EXPECT_GT(score, 0);
        EXPECT_EQ(round["score"].GetInt(), score);
        EXPECT_EQ(round["roundDiamonds"].GetInt(), diamonds);
    }
    const rapidjson::Value& last = rounds[rounds.Size() - 1];
    EXPECT_STREQ(run.report["roundScene"].GetString(), "quickGame");
    EXPECT_TRUE(run.report["score"] == last["score"]);
    EXPECT_TRUE(run.report["landings"] == last["landings"]);
}

// A player past the first unlocks: the tour shows the notice of a tower still locked, and with
// every tower bought it leaves that step out and says so; never does it start a round.
TEST(QuickGameRunTest, TheMenuTourFindsATowerStillLockedOrSaysThereIsNone) {
    struct Case {
        const char* what;
        int unlockedUpTo;  ///< towers 1 to this are unlocked beforehand
        std::size_t skipped;
    } cases[] = {{"tower 1 unlocked", 1, 0u}, {"every tower unlocked", 10, 1u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = stackvale::test::makeTempDirectory("run");
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::KeyValueStore::getInstance()->reload();
        GameDataManager* data = GameDataManager::GetInstance();
        data->loadGameConfigures();
        for (int t = 1; t <= c.unlockedUpTo; ++t) {
            data->totalCoin = 100000;
            ASSERT_TRUE(data->unlockTower(t));
        }
        data->totalCoin = 1000;
        data->saveCoin();
        const GameRun tour = runGame(folder, {"--autoplay=menu-tour", "--frames", "20000"}, 120);
        ASSERT_FALSE(tour.timedOut);
        ASSERT_EQ(tour.exitStatus, 0);
        EXPECT_STREQ(tour.report["endReason"].GetString(), "tour");
        EXPECT_EQ(tour.report["scenes"].Size(), 2u) << "splash and menu only";
        EXPECT_EQ(tour.report["rounds"].Size(), 0u);
        EXPECT_EQ(tour.report["stored"]["totalCoin"].GetInt(), 1000) << "nothing was bought";
        EXPECT_EQ(tour.report["skipped"].Size(), c.skipped);
    }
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

class ProfileRunTest : public stackvale::test::EngineTest {
  protected:
    /// The profile the service holds for the player of the run's save folder.
    std::optional<PlayerDetailModel> storedProfile(const std::string& folder,
                                                   const ServiceSettings& settings) {
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::KeyValueStore::getInstance()->reload();
        TovHubService* service = TovHubService::GetInstance();
        service->configure(settings);
        if (!service->getServiceStatus()) {
            return std::nullopt;
        }
        std::optional<PlayerDetailModel> stored;
        bool answered = false;
        service->requestPlayerDetail([&](bool success, PlayerDetailModel model) {
            answered = true;
            if (success) {
                stored = std::move(model);
            }
        });
        runFramesUntil([&] { return answered; }, 15.0);
        return stored;
    }
};

Avatar avatarOf(const rapidjson::Value& json) {
    auto piece = [&json](const char* name) {
        return AvatarPiece{json[name]["part"].GetInt(), json[name]["color"].GetInt()};
    };
    Avatar avatar;
    avatar.body = piece("body");
    avatar.hair = piece("hair");
    avatar.eye = piece("eye");
    avatar.brow = piece("brow");
    avatar.mouth = piece("mouth");
    avatar.clothes = piece("clothes");
    avatar.background = piece("background");
    avatar.frame = piece("frame");
    return avatar;
}

TEST_F(ProfileRunTest, TheProfileWalkSavesANewNicknameAndBrowsAndReportsWhatTheServiceHolds) {
    stackvale::test::PlayerServiceFixture service;
    ASSERT_TRUE(service.started()) << service.error();
    const std::string folder = stackvale::test::makeTempDirectory("run");
    const GameRun walk = runGame(folder, {"--autoplay=profile", "--service-settings",
                                          service.settingsPath(), "--frames", "20000"});
    ASSERT_EQ(walk.exitStatus, 0);
    ASSERT_TRUE(walk.report.IsObject());
    EXPECT_STREQ(walk.report["endReason"].GetString(), "tour");
    EXPECT_EQ(walk.report["scenes"].Size(), 2u) << "splash and menu only";
    ASSERT_TRUE(walk.report.HasMember("profile"));
    const rapidjson::Value& reported = walk.report["profile"];
    EXPECT_STREQ(reported["nickName"].GetString(), "Stacking Bot");
    const Avatar avatar = avatarOf(reported["avatar"]);
    // The bot takes the first of two brows and of two colours that is not chosen already.
    EXPECT_TRUE(avatar.brow.part == 1 || avatar.brow.part == 2) << avatar.brow.part;
    EXPECT_TRUE(avatar.brow.color == 3 || avatar.brow.color == 5) << avatar.brow.color;

    const std::optional<PlayerDetailModel> stored = storedProfile(folder, service.settings());
    ASSERT_TRUE(stored.has_value()) << "the player was registered and confirmed on the way";
    EXPECT_EQ(stored->nickName, "Stacking Bot");
    EXPECT_EQ(stored->avatar, avatar);
}

TEST_F(ProfileRunTest, WithoutTheServiceTheWalkNeverEndsAsATourAndReportsNoProfile) {
    stackvale::test::PlayerServiceFixture service;
    ASSERT_TRUE(service.started()) << service.error();
    service.stop();
    const GameRun walk = runGame(
        stackvale::test::makeTempDirectory("run"),
        {"--autoplay=profile", "--service-settings", service.settingsPath(), "--frames", "1500"});
    ASSERT_EQ(walk.exitStatus, 0);
    EXPECT_STREQ(walk.report["endReason"].GetString(), "frames");
    EXPECT_FALSE(walk.report.HasMember("profile"));
}

// Registration at the splash goes to a peer that takes the connection and never answers: the
// frames wait a moment, then go on, and the request is given up after the service's two 10 s
// time-outs of game time, as in the window, not after hours of unpaced frames.
TEST_F(ProfileRunTest, AServiceThatNeverAnswersHoldsTheSplashForTheGameTimeAWindowWouldWait) {
    stackvale::test::PlayerServiceFixture service;
    ASSERT_TRUE(service.started()) << service.error();
    service.stop();
    stackvale::test::SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    std::ifstream in(service.settingsPath());
    std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string silentUrl = "https://127.0.0.1:" + std::to_string(silent.port());
    settings.replace(settings.find(service.baseUrl()), service.baseUrl().size(), silentUrl);
    const std::string folder = stackvale::test::makeTempDirectory("run");
    const std::string silentSettings = folder + "/silent_service.json";
    std::ofstream(silentSettings) << settings;

    const GameRun tour = runGame(
        folder, {"--autoplay=menu-tour", "--service-settings", silentSettings, "--frames", "20000"},
        90);
    ASSERT_FALSE(tour.timedOut);
    ASSERT_EQ(tour.exitStatus, 0);
    EXPECT_STREQ(tour.report["endReason"].GetString(), "tour");
    const double launch = tour.report["launchToMenuSeconds"].GetDouble();
    EXPECT_GE(launch, 20.0);
    EXPECT_LT(launch, 25.0);
}

}  // namespace
