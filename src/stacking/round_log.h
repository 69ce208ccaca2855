// What a stacking round did, kept as plain values for the program's end-of-run report and the
// autoplay bot. The round fills it as it goes; nothing here knows the engine.
#pragma once

#include <string>
#include <vector>

/// One scored landing.
struct LandingRecord {
    int accuracy = 0;
    int widthLevel = 0;
    int diamonds = 0;
    /// People the landing added to a building (build-tower rounds only).
    int people = 0;
};

struct RoundLog {
    std::vector<LandingRecord> landings;
    /// Popup names in order of opening: "pause", "danger", "gameOver", "freeDiamonds",
    /// "luckyWheel", "bonus", "slowDown", "buildFinish".
    std::vector<std::string> popups;
    /// Continues granted (the tower rebuilt after a fall).
    int continues = 0;
    /// Most bodies in the physics world at once.
    int peakBodies = 0;
    /// Most nodes in the running scene at once, counted once per frame.
    int peakNodes = 0;
    /// The round has left for the menu (after the game-over reward's shower, or home).
    bool leftForMenu = false;
    /// The game-over reward has been paid (its shower ended).
    bool gameOverPaid = false;
    /// Which round of the process this is, from 1; 0 before the first has started.
    int number = 0;

    /// The round running or that ran last (process-wide).
    static RoundLog& current();
    /// The round before current(), kept when a new one starts (empty before the second round),
    /// so a round that has just left for the menu can still be reported.
    static RoundLog& previous();
    /// Keeps current() as previous(), clears current() for a new round and returns it.
    static RoundLog& startNew();
};
