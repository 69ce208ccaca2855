// A recorded run: what came into the game from outside its own code, frame by frame, so that a
// replay reaches the same state at the same frame and ends with the same report. Kept as a small
// versioned JSON file (`--record FILE`, `--replay FILE`).
//
// What goes in: the command line that matters to the game, its random seed, the clock's start,
// every frame's time step (the round smooths its physics step from these), every input as it was
// delivered (touch phase, ids and view points, or typed keys) with its frame, every answer of the
// player service with its frame, every advert outcome, and marks of the game's state whenever it
// changes (scene, round, landings, popups, score, diamonds) with the recorded report at the end,
// so a replay that differs names the first frame at which it does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/net/http_client.h"

struct RunTape {
    static constexpr int kVersion = 1;

    std::vector<std::string> arguments;  ///< the game's options, as on the command line
    unsigned int seed = 0;
    double startTime = 0.0;  ///< the engine clock's "now" at launch
    std::string serviceUrl;  ///< the player service's address; empty when offline
    long long frames = 0;    ///< frames the run lasted
    std::string endReason;   ///< how the recorded run ended

    struct Step {
        long long fromFrame;
        double seconds;
    };
    std::vector<Step> steps;  ///< each frame's step, written when it changes

    struct Input {
        long long frame;
        engine::InputEvent event;
    };
    std::vector<Input> inputs;

    struct Answer {
        long long frame;
        engine::HttpAnswer answer;
    };
    std::vector<Answer> answers;

    struct Outcome {
        long long frame;
        bool value;
    };
    std::vector<Outcome> adverts;

    struct Mark {
        long long frame;
        std::string state;
    };
    std::vector<Mark> marks;

    std::string reportJson;  ///< the report the recorded run wrote; empty when none
};

/// The tape as its file's text.
std::string runTapeJson(const RunTape& tape);
/// Reads a tape's text; empty with `error` set when it is not a tape of this version.
std::optional<RunTape> parseRunTape(const std::string& json, std::string& error);
