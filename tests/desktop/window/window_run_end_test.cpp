// A windowed run that the player ends by closing the window says so in its report.
#include <SDL.h>
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "desktop/desktop_setup.h"
#include "desktop/game_run/game_run_hooks.h"
#include "engine/base/scheduler.h"
#include "engine/scene/director.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"

namespace {

class WindowRunEndTest : public stackvale::test::WindowTest {};

TEST_F(WindowRunEndTest, ARunEndedByClosingTheWindowReportsClosed) {
    const std::string folder = stackvale::test::makeTempDirectory("window-closed");
    const std::string report = folder + "/report.json";
    // A picture is asked for so that the run is unattended: the test windows share one display,
    // and a window that loses the focus to another pauses the game and its timers.
    std::vector<std::string> words = {"stackvale",    "--writable",          folder,     "--report",
                                      report,         "--autoplay",          "--frames", "100000",
                                      "--screenshot", folder + "/closed.png"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    const DesktopRunHooks game = gameRunHooks();
    DesktopRunHooks hooks = game;
    static int closer = 0;
    hooks.launched = [game](const DesktopOptions& options) {
        game.launched(options);
        // A moment in, the window's close button, as the window system sends it.
        engine::Director::getInstance()->getScheduler()->schedule(
            [](float) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            },
            &closer, 0.f, 0, 1.f, false, "close the window");
    };
    GameApp app;
    EXPECT_EQ(runDesktopProgram(static_cast<int>(argv.size()), argv.data(), app, "", hooks), 0);

    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["endReason"].GetString(), "closed");
    EXPECT_LT(doc["frames"].GetInt64(), 100000);
}

}  // namespace
