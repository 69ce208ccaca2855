// The command line of the desktop programs (`stackvale` and the engine gallery).
#pragma once

#include <string>
#include <vector>

#include "desktop/autoplay/autoplay_plan.h"
#include "engine/base/geometry.h"

struct DesktopOptions {
    /// The window's size when `windowSizeGiven`, else a phone's shape fitted to the screen; the
    /// frame of a headless run either way.
    engine::Size windowSize{540.f, 960.f};
    bool windowSizeGiven = false;   ///< --window was given
    std::string writableDirectory;  ///< empty: the user's data directory
    std::string assetDirectory;     ///< empty: found next to the build or the program
    std::string serviceSettingsFile;
    std::string screenshotFile;  ///< empty: play until the window closes
    int screenshotFrames = 30;
    double adFillRate = 1.0;         ///< share of advert loads the desktop advert network fills
    double adShowFailureRate = 0.0;  ///< share of advert shows that fail to reach the screen
    bool headless = false;           ///< no window, no sound device, fixed 1/60 s frames
    bool autoplay = false;           ///< a bot plays by touching the screen
    AutoplayPlan autoplayPlan;
    bool seedGiven = false;
    unsigned int seed = 0;  ///< the game's random seed when `seedGiven`
    // How the run ends besides closing the window (0 / false: not asked).
    int untilFloor = 0;          ///< the floor counter reaches this
    bool untilGameOver = false;  ///< a round ended, paid its reward and left for the menu
    int endAfterFrames = 0;      ///< this many frames have run
    std::string untilPopup;      ///< a second after a popup of this name has opened (screenshots)
    std::string reportFile;      ///< one JSON summary written here at exit
    int clockOffsetSeconds = 0;  ///< the game's "now" moved forward by this at start
    std::string recordFile;      ///< the run is recorded here at exit (see desktop/replay)
    std::string replayFile;      ///< a recorded run played back instead of a player or bot
    int killAtWrite = 0;         ///< crash tests: killed just before this durable write (0: never)
    bool showHelp = false;
    std::string error;  ///< non-empty when the command line is wrong
};

/// Reads the arguments after the program name.
DesktopOptions parseDesktopOptions(const std::vector<std::string>& arguments);
/// What --help prints.
std::string desktopUsage(const std::string& programName);
/// The asset folder to use: the one asked for, else the build's generated folder if it exists,
/// else an "assets" folder beside or above the program. Empty when none exists.
std::string findAssetDirectory(const std::string& requested, const std::string& buildAssetDirectory,
                               const std::string& programDirectory);
/// Makes `directory` if needed and checks that files can be written in it; the reason when not.
bool prepareWritableDirectory(const std::string& directory, std::string& reason);
