// Recorded runs played back by the desktop program: each fixture in tests/desktop/replays (made by
// scripts/record-replay-fixtures.sh) must end with the report it was recorded with, so a change
// of a rule shows up here with the first frame at which the game does otherwise.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "tests/desktop/game_run_fixture.h"
#include "tests/support/headless_env.h"

namespace {

// Built from the source directory, so the tests do not depend on where they are started.
std::string fixturePath(const std::string& name) {
    return std::string(STACKVALE_SOURCE_DIR) + "/tests/desktop/replays/" + name + ".json";
}

// A file that cannot be opened gives an empty string; the callers notice when the parse yields no
// object or a search finds nothing.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

rapidjson::Document parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

/// The first member of `expected` that `actual` lacks or holds otherwise; empty when none does.
std::string firstDifference(const rapidjson::Value& expected, const rapidjson::Value& actual) {
    // Both values must be objects. Members are looked up by name, so their order does not matter,
    // and values are compared in depth. The name returned is the first in the order of expected.
    for (const auto& member : expected.GetObject()) {
        const auto found = actual.FindMember(member.name);
        if (found == actual.MemberEnd() || found->value != member.value) {
            return member.name.GetString();
        }
    }
    // Here each expected member has been matched, so a differing count means that actual holds
    // something extra.
    return expected.MemberCount() == actual.MemberCount() ? "" : "(a member more)";
}

int sumOf(const rapidjson::Value& landings, const char* name) {
    int sum = 0;
    for (const auto& landing : landings.GetArray()) {
        sum += landing[name].GetInt();
    }
    return sum;
}

// One recording: name is both the file's name in the replays folder and the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct Fixture {
    const char* name;
    /// What the recording is kept for, checked on its report, so a fixture recorded anew
    /// after a change still shows it.
    std::function<void(const rapidjson::Value& report)> shows;
};

// An ASSERT in one of these lambdas leaves the lambda only; the replay in the test body still
// runs.
const Fixture kFixtures[] = {
    {"quick_round",
     [](const rapidjson::Value& r) {
         EXPECT_GE(r["continues"].GetInt(), 1) << "a fall was continued";
         EXPECT_STREQ(r["endReason"].GetString(), "gameOver");
         const int landed = sumOf(r["landings"], "diamonds");
         // Starting from 1000 diamonds, landings worth 40 with a whole reward of 40 give 1080; a
         // halved reward would give 1060.
         EXPECT_EQ(r["stored"]["totalCoin"].GetInt(), 1000 + landed + r["roundDiamonds"].GetInt())
             << "the reward was doubled";
     }},
    {"build_tower",
     [](const rapidjson::Value& r) {
         // Read from the first round, because the report's top-level fields describe the last one.
         const rapidjson::Value& popups = r["rounds"][0]["popups"];
         EXPECT_STREQ(popups[popups.Size() - 1].GetString(), "buildFinish");
         ASSERT_EQ(r["buildings"].Size(), 1u) << "the building was placed";
         // The placed building has one floor for each landing of its round.
         EXPECT_EQ(r["buildings"][0]["floors"].GetInt(),
                   static_cast<int>(r["rounds"][0]["landings"].Size()));
     }},
    {"menu_tour",
     [](const rapidjson::Value& r) {
         EXPECT_STREQ(r["endReason"].GetString(), "tour");
         EXPECT_EQ(r["scenes"].Size(), 2u);
     }},
    {"profile",
     [](const rapidjson::Value& r) {
         // Must be fatal: indexing a member that is absent trips RapidJSON's own assertion.
         ASSERT_TRUE(r.HasMember("profile"));
         EXPECT_STREQ(r["profile"]["nickName"].GetString(), "Stacking Bot");
     }},
};

class ReplayFixtureTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(ReplayFixtureTest, TheReplayEndsWithTheRecordedReport) {
    const Fixture& fixture = GetParam();
    const rapidjson::Document tape = parse(readText(fixturePath(fixture.name)));
    ASSERT_TRUE(tape.IsObject() && tape["report"].IsObject()) << fixturePath(fixture.name);
    // The recording is checked before it is replayed, so one that no longer shows its purpose
    // fails even if it replays exactly.
    fixture.shows(tape["report"]);

    // The folder must be a new one, since a replay onto a saved game is refused.
    const GameRun replay = runGame(stackvale::test::makeTempDirectory("replay"),
                                   {"--replay", fixturePath(fixture.name)}, 120);
    ASSERT_FALSE(replay.timedOut);
    ASSERT_TRUE(replay.report.IsObject());
    // Fetched ahead of the exit status check so that its failure message can name the frame. A
    // report without this member means that no differing frame was named.
    const std::string where =
        replay.report.HasMember("divergence") ? replay.report["divergence"].GetString() : "the end";
    ASSERT_EQ(replay.exitStatus, 0)
        << "the game does otherwise than when recorded, first at " << where
        << "; if a rule changed on purpose, record anew: scripts/record-replay-fixtures.sh";
    EXPECT_EQ(firstDifference(tape["report"], replay.report), "");
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplayFixtureTest, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

// A touch of the quick round moved later: the replay stops at the first frame that differs and
// names it, before the recording's end.
TEST(ReplayRunTest, AReplayThatDiffersNamesTheFirstDifferingFrame) {
    // The tape is edited as text, so the searches below rely on the exact spelling of its input
    // entries, [frame,"phase",[[id,x,y]]].
    std::string tape = readText(fixturePath("quick_round"));
    const std::string touch = "\"began\",[[1020,";
    const std::size_t at = tape.find(touch);
    ASSERT_NE(at, std::string::npos);
    // Steps back to the bracket that opens the entry. In [437,"began",[[1020, the quote is 5
    // places after the bracket, so 5 - 2 = 3 characters are taken, which is 437.
    const std::size_t lineStart = tape.rfind('[', at);
    const long long frame = std::stoll(tape.substr(lineStart + 1, at - lineStart - 2));
    // The touch begins and ends on the same frame, and both entries move by 12 frames, say from
    // 437 to 449. Moving only the beginning would put the end before it.
    for (const char* phase : {"began", "ended"}) {
        const std::string from = "[" + std::to_string(frame) + ",\"" + phase + "\",[[1020,";
        const std::size_t place = tape.find(from);
        ASSERT_NE(place, std::string::npos);
        tape.replace(place, from.size(),
                     "[" + std::to_string(frame + 12) + ",\"" + phase + "\",[[1020,");
    }
    const std::string folder = stackvale::test::makeTempDirectory("replay");
    // Placed beside the save folder, not in it, so the run still starts on an empty folder.
    const std::string tampered = folder + "/../tampered.json";
    std::ofstream(tampered) << tape;

    const GameRun replay = runGame(folder, {"--replay", tampered}, 120);
    ASSERT_FALSE(replay.timedOut);
    // Status 4 marks a replay that differed, apart from the 1 and 2 of runs refused at the start.
    EXPECT_EQ(replay.exitStatus, 4);
    ASSERT_TRUE(replay.report.IsObject());
    EXPECT_STREQ(replay.report["endReason"].GetString(), "diverged");
    const long long diverged = replay.report["divergedAt"].GetInt64();
    // Up to the touch's old frame the inputs are the same as recorded, so no difference can come
    // earlier. For a touch at 437 the accepted frames are 437 to 1036.
    EXPECT_GE(diverged, frame);
    EXPECT_LT(diverged, frame + 600) << "found at the next landing, not at the end";
    EXPECT_GE(replay.report["frames"].GetInt64(), diverged) << "the replay stopped there";
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(std::string(replay.report["divergence"].GetString())
                  .rfind("frame " + std::to_string(diverged) + ": ", 0),
              0u);
}

// A run recorded here replays to the same report, and the tape holds what it should.
TEST(ReplayRunTest, ARecordedRunReplaysToItsReport) {
    const std::string folder = stackvale::test::makeTempDirectory("record");
    const std::string tapeFile = folder + "/../tour.json";
    const GameRun recorded =
        runGame(folder, {"--autoplay=menu-tour", "--frames", "20000", "--record", tapeFile}, 120);
    ASSERT_EQ(recorded.exitStatus, 0);
    const rapidjson::Document tape = parse(readText(tapeFile));
    ASSERT_TRUE(tape.IsObject());
    EXPECT_EQ(tape["version"].GetInt(), 1);
    // The bot's touches are recorded as inputs, so a tour must leave plenty of them.
    EXPECT_GT(tape["inputs"].Size(), 50u);
    // The report kept inside the tape must equal the one the recording run wrote to its own file.
    EXPECT_EQ(firstDifference(tape["report"], recorded.report), "");
    std::vector<std::string> arguments;
    for (const auto& argument : tape["arguments"].GetArray()) {
        arguments.emplace_back(argument.GetString());
    }
    EXPECT_EQ(arguments,
              (std::vector<std::string>{"--autoplay=menu-tour", "--frames", "20000", "--seed",
                                        std::to_string(tape["seed"].GetUint())}))
        << "where files go stays out; the seed drawn goes in";

    // The replay gets no autoplay argument and no seed; both have to come from the tape.
    const GameRun replay =
        runGame(stackvale::test::makeTempDirectory("replay"), {"--replay", tapeFile}, 120);
    ASSERT_EQ(replay.exitStatus, 0);
    EXPECT_EQ(firstDifference(recorded.report, replay.report), "");
}

// What cannot be recorded or replayed is refused at the start, before any frame.
TEST(ReplayRunTest, ARunThatCannotBeRecordedOrReplayedIsRefused) {
    const std::string played = stackvale::test::makeTempDirectory("played");
    // Makes a real saved game from within the test program: saveCoin has to run after the path is
    // set and the store loaded, or it would write elsewhere.
    engine::FileUtils::getInstance()->setWritablePath(played);
    engine::KeyValueStore::getInstance()->reload();
    GameDataManager::GetInstance()->loadGameConfigures();
    GameDataManager::GetInstance()->saveCoin();
    const std::string otherVersion = played + "/../version2.json";
    std::string tape = readText(fixturePath("menu_tour"));
    // 11 is the length of "version":1 with its quotes, so only the version changes and the tape is
    // otherwise good.
    tape.replace(tape.find("\"version\":1"), 11, "\"version\":2");
    std::ofstream(otherVersion) << tape;
    // The expected status tells the refusals apart: 1 when the folder already holds a game, 2 when
    // the tape or the combination of arguments cannot be used.
    struct Case {
        const char* what;
        std::string folder;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {"recording over a saved game", played, {"--record", played + "/../again.json"}, 1},
        {"replaying onto a saved game", played, {"--replay", fixturePath("menu_tour")}, 1},
        {"a recording of another version",
         stackvale::test::makeTempDirectory("v2"),
         {"--replay", otherVersion},
         2},
        {"a recording that is not there",
         stackvale::test::makeTempDirectory("none"),
         {"--replay", played + "/../missing.json"},
         2},
        {"recording and replaying at once",
         stackvale::test::makeTempDirectory("both"),
         {"--record", played + "/../x.json", "--replay", fixturePath("menu_tour")},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A run that started playing and outlasted the 60 seconds would give -1, which matches no
        // case.
        EXPECT_EQ(runGame(c.folder, c.arguments, 60).exitStatus, c.status);
    }
}

}  // namespace
