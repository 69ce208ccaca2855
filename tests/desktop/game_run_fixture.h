// Running the real desktop game as a test: headless, on a save folder of the test's, with the
// run's JSON report read back.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

struct GameRun {
    int exitStatus = -1;  ///< -1 when the program did not end normally
    rapidjson::Document report;
};

/// Runs the game headless with `arguments` on the save folder `folder` and reads its report.
GameRun runGame(const std::string& folder, std::vector<std::string> arguments);
