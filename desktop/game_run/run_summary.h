// What a desktop run reports at its end: how it ended, how long it ran, the round that ended or
// is running, the progress the store holds and, after the profile scenario, the profile the
// service gave back. Written as one JSON object (`--report FILE`).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/building.h"
#include "service/player_identity_models.h"
#include "stacking/round_log.h"

struct RoundNumbers {
    int score = 0;
    int floorCount = 0;
    int widthLevel = 0;
    int stepCounter = 0;
    int roundDiamonds = 0;
};

struct StoredProgress {
    int totalCoin = 0;
    int bestScore = 0;
    int bestFloor = 0;
    int numberOfRound = 0;
};

/// The city as the save folder holds it: its buildings, and the people and daily income the
/// city map shows for them.
struct CityProgress {
    std::vector<Building> buildings;
    int population = 0;
    int dailyIncome = 0;
};

/// One stacking round of the run, its log and numbers kept apart from every other round's.
struct RoundReport {
    std::string scene;  ///< "quickGame" or "buildTower"
    RoundLog log;
    /// The quick game's numbers; a build-tower round has only its width level.
    RoundNumbers numbers;
};

struct RunSummary {
    /// "floor", "gameOver", "frames", "popup" (--until-popup), "tour" (a scenario's end),
    /// "blocked" (a scenario that cannot finish) or "closed" (the window was closed, or the game
    /// ended the run itself)
    std::string endReason = "closed";
    long long frames = 0;
    double gameSeconds = 0.0;
    std::vector<RoundReport> rounds;  ///< every round, in the order played
    /// The round the report's top-level round fields describe (the one that ended the run, or
    /// the last); -1 when no round was played.
    int reportedRound = -1;
    /// What a scenario that could not finish waited for; empty otherwise.
    std::string blockedOn;
    /// Steps a scenario left out, and why.
    std::vector<std::string> skipped;
    /// Where a replay first did otherwise than its recording; empty when it did not.
    std::string divergence;
    long long divergedAt = -1;
    StoredProgress stored;
    std::vector<std::string> scenes;    ///< the scenes in the order they ran
    double launchToMenuSeconds = -1.0;  ///< game time from launch to the menu; -1: never reached
    CityProgress city;
    /// The profile the service answered after the bot saved it; written only when there is one.
    std::optional<PlayerDetailModel> profile;
};

/// The summary as a JSON object.
std::string runSummaryJson(const RunSummary& summary);
/// Writes it to `path` (replacing the file whole); false with `error` set when it cannot.
bool writeRunSummary(const std::string& path, const RunSummary& summary, std::string& error);
/// The progress as the store file holds it now.
StoredProgress readStoredProgress();
/// The city as the building table and the store hold it now.
CityProgress readCityProgress();
