// What the autoplay bot is asked to do: where it aims each drop and which offers it takes.
// Written on the command line as a comma-separated list, e.g. "random:0.1,boosters,nocontinue";
// a scenario word comes first ("menu-tour", "profile", "build:T", "city-tour").
#pragma once

#include <string>

struct AutoplayPlan {
    /// What the bot sets out to do: play rounds from the menu, or a scenario that ends the run
    /// (the menu tour; the profile: leaderboards, avatar and nickname edited and saved; a tower
    /// ordered, built and placed; the city tour).
    enum class Scenario { rounds, menuTour, profile, buildTower, cityTour };
    Scenario scenario = Scenario::rounds;
    int buildTower = -1;  ///< the tower `build:T` orders (0 to 10)
    enum class Aim { perfect, offset, random };
    Aim aim = Aim::perfect;
    /// Share of the floor's width: the fixed offset, or the most a random aim is off by.
    double aimShare = 0.0;
    bool buyBoosters = false;  ///< buys the target booster when it can pay for it
    bool takeRewards = false;  ///< claims free diamonds, the wheel and the bonus when offered
    bool noContinue = false;   ///< lets the danger countdown run out
    bool noDouble = false;     ///< closes the game-over popup instead of watching the video
    bool openPause = false;    ///< opens the pause popup once the HUD is in, and leaves it open
};

/// Reads `text` (empty: the defaults); false with `error` set when a word is unknown or malformed.
bool parseAutoplayPlan(const std::string& text, AutoplayPlan& plan, std::string& error);
