// A recorded run played back in a real window ends with the report it was recorded with, as it
// does headless: the window's frames take the recorded steps, touches and service answers (the
// profile walk: no service runs here).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "desktop/desktop_setup.h"
#include "desktop/game_run/game_run_hooks.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"

namespace {

rapidjson::Document readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

class ReplayWindowTest : public stackvale::test::WindowTest {};

TEST_F(ReplayWindowTest, TheProfileWalkReplayedInAWindowEndsWithItsRecordedReport) {
    const std::string tape =
        std::string(STACKVALE_SOURCE_DIR) + "/tests/desktop/replays/profile.json";
    const std::string folder = stackvale::test::makeTempDirectory("window-replay");
    const std::string report = folder + "/../window-replay-report.json";
    // The screenshot keeps the frames unpaced; it is taken at the replay's end.
    std::vector<std::string> words = {
        "stackvale",
        "--replay",
        tape,
        "--writable",
        folder,
        "--report",
        report,
        "--screenshot",
        std::string(STACKVALE_BINARY_DIR) + "/screenshots/replay_profile.png"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    GameApp app;
    const int status =
        runDesktopProgram(static_cast<int>(argv.size()), argv.data(), app, "", gameRunHooks());
    EXPECT_EQ(status, 0);
    const rapidjson::Document recorded = readJson(tape);
    const rapidjson::Document replayed = readJson(report);
    ASSERT_TRUE(recorded.IsObject() && replayed.IsObject());
    EXPECT_TRUE(recorded["report"] == replayed)
        << (replayed.HasMember("divergence") ? replayed["divergence"].GetString() : "at the end");
}

}  // namespace
