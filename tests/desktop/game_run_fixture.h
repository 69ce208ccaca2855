// Running the real desktop game as a test: headless, on a save folder of the test's, with the
// run's JSON report read back.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "data/building.h"

class GameDataManager;

struct GameRun {
    int exitStatus = -1;    ///< -1 when the program did not end normally
    bool timedOut = false;  ///< killed after running longer than the wall-time bound
    rapidjson::Document report;
};

/// Runs the game headless with `arguments` on the save folder `folder` and reads its report. A
/// run still going after `wallSeconds` of real time is killed (a frame limit alone would not
/// bound a run whose frames wait).
GameRun runGame(const std::string& folder, std::vector<std::string> arguments,
                int wallSeconds = 240);

/// The rows of the city's building table in the save folder, read with SQLite itself.
std::vector<Building> tableRows(const std::string& folder);
/// The game's store as a launch on `folder` reads it (in this test program).
GameDataManager* storeOf(const std::string& folder);
