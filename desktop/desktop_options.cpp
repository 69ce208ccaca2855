/*
 * Reads the desktop command line into DesktopOptions and settles which folders the program uses
 * for assets and saves. Parsing stops at the first mistake and leaves its message in `error`,
 * which the caller must check before using the other fields. Later arguments overwrite earlier
 * ones, which a replay relies on when it puts the recorded arguments before its own. The folder
 * helpers report failure through an empty string or false plus a reason, and the caller decides
 * whether the program can go on.
 */
#include "desktop/desktop_options.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "desktop/share_text.h"

namespace {

/// The whole of `text` as a number within [low, high].
bool parseWholeNumber(const std::string& text, int low, int high, int& value) {
    // from_chars skips no spaces and takes no plus sign, and it must stop exactly at the end:
    // "12x", " 12" and an empty text all fail. `value` is written only on success, so a default
    // survives a bad argument.
    const char* end = text.data() + text.size();
    int parsed = 0;
    const auto [stop, failure] = std::from_chars(text.data(), end, parsed);
    if (failure != std::errc() || stop != end || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseWindowSize(const std::string& text, engine::Size& size) {
    const std::size_t x = text.find('x');
    int width = 0;
    int height = 0;
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
    // is not a whole number. `size` changes only when both halves are good.
    if (x == std::string::npos || !parseWholeNumber(text.substr(0, x), 64, 8192, width) ||
        !parseWholeNumber(text.substr(x + 1), 64, 8192, height)) {
        return false;
    }
    size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

}  // namespace

DesktopOptions parseDesktopOptions(const std::vector<std::string>& arguments) {
    DesktopOptions options;
    // A set error ends the loop, so the first mistake is the one reported.
    for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& name = arguments[i];
        // The rest is still read after this. The caller looks at showHelp before `error`, so
        // "--help --bogus" prints the help, but "--bogus --help" stops at the unknown option and
        // reports that.
        if (name == "--help" || name == "-h") {
            options.showHelp = true;
            continue;
        }
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--until-game-over") {
            options.untilGameOver = true;
            continue;
        }
        // The plan must be joined on with "=", since a separate word after --autoplay is read as
        // an option of its own. The prefix "--autoplay=" is 11 characters long, hence substr(11);
        // the bare form passes an empty plan.
        if (name == "--autoplay" || name.rfind("--autoplay=", 0) == 0) {
            options.autoplay = true;
            const std::string plan = name == "--autoplay" ? "" : name.substr(11);
            parseAutoplayPlan(plan, options.autoplayPlan, options.error);
            continue;
        }
        // Each name here needs its own branch below, except --frames, which the last branches take
        // as the one left over. A name added only here would be parsed as a frame count.
        const bool takesValue =
            name == "--window" || name == "--writable" || name == "--assets" ||
            name == "--service-settings" || name == "--screenshot" || name == "--frames" ||
            name == "--ad-fill-rate" || name == "--ad-show-failure-rate" || name == "--seed" ||
            name == "--until-floor" || name == "--report" || name == "--until-popup" ||
            name == "--clock-offset" || name == "--kill-at-write" || name == "--record" ||
            name == "--replay";
        if (!takesValue) {
            options.error = "unknown option " + name;
            break;
        }
        if (i + 1 == arguments.size()) {
            options.error = name + " needs a value";
            break;
        }
        // The next argument is taken whatever it looks like, so "--report --headless" names a
        // report file "--headless". Moving `i` on keeps the value from being read as an option.
        const std::string& value = arguments[++i];
        if (name == "--window") {
            if (!parseWindowSize(value, options.windowSize)) {
                options.error = "--window wants WIDTHxHEIGHT (64 to 8192 each), not " + value;
            }
            options.windowSizeGiven = true;
        } else if (name == "--writable") {
            options.writableDirectory = value;
        } else if (name == "--assets") {
            options.assetDirectory = value;
        } else if (name == "--service-settings") {
            options.serviceSettingsFile = value;
        } else if (name == "--screenshot") {
            options.screenshotFile = value;
        } else if (name == "--ad-fill-rate" || name == "--ad-show-failure-rate") {
            // The reference picks the field, so both shares go through the same check and message.
            double& share =
                name == "--ad-fill-rate" ? options.adFillRate : options.adShowFailureRate;
            if (!parseShare(value, share)) {
                options.error = name + " wants a share from 0 to 1, not " + value;
            }
        } else if (name == "--seed") {
            // Parsed as an int, which is why the limit is 2147483647; the cast to unsigned then
            // keeps the value. seedGiven tells a chosen seed of 0 from no seed at all.
            int seed = 0;
            if (!parseWholeNumber(value, 0, 2147483647, seed)) {
                options.error = "--seed wants a whole number from 0 to 2147483647, not " + value;
            }
            options.seedGiven = true;
            options.seed = static_cast<unsigned int>(seed);
        } else if (name == "--until-floor") {
            // 0 in the field means the end was not asked for, so the smallest accepted value is 1.
            if (!parseWholeNumber(value, 1, 1000000, options.untilFloor)) {
                options.error = "--until-floor wants a whole number of at least 1, not " + value;
            }
        } else if (name == "--report") {
            options.reportFile = value;
        } else if (name == "--clock-offset") {
            // The upper bound is 630,720,000 seconds, which still fits a 32-bit int.
            if (!parseWholeNumber(value, 0, 20 * 365 * 86400, options.clockOffsetSeconds)) {
                options.error =
                    "--clock-offset wants whole seconds from 0 to twenty years, not " + value;
            }
        } else if (name == "--kill-at-write") {
            if (!parseWholeNumber(value, 1, 1000000, options.killAtWrite)) {
                options.error = "--kill-at-write wants a whole number of at least 1, not " + value;
            }
        } else if (name == "--until-popup") {
            options.untilPopup = value;
        } else if (name == "--record") {
            options.recordFile = value;
        } else if (name == "--replay") {
            // The parse happens inside the condition: failure lands in this branch, success in the
            // one after it.
            options.replayFile = value;
        } else if (!parseWholeNumber(value, 1, 100000000, options.screenshotFrames)) {
            options.error = "--frames wants a whole number of at least 1, not " + value;
        } else {
            // Both fields get the count, so "--frames 120" sets 120 twice. Without --frames,
            // endAfterFrames stays 0 while screenshotFrames keeps its 30, and that is how the
            // window run tells a requested count from the default.
            options.endAfterFrames = options.screenshotFrames;
        }
    }
    // Conflicts are checked after the loop because the two options may come in either order. An
    // earlier error is kept rather than replaced.
    if (options.error.empty() && options.headless && !options.screenshotFile.empty()) {
        options.error = "--screenshot needs the window; leave out --headless";
    }
    if (options.error.empty() && !options.recordFile.empty() && !options.replayFile.empty()) {
        options.error = "--record and --replay do not go together";
    }
    return options;
}

// This text is written by hand, not built from the parser: a new option, or a change to a default
// such as 540x960 or 30 frames, has to be made here as well.
std::string desktopUsage(const std::string& programName) {
    return "usage: " + programName +
           " [options]\n"
           "  --window WxH             window size (default: a phone's shape fitted to the\n"
           "                           screen, resizable; headless frames 540x960)\n"
           "  --writable DIR           where settings and the city are saved\n"
           "                           (default: the user's data directory; in a folder\n"
           "                           that cannot be written the game plays with saving off)\n"
           "  --assets DIR             the pictures, fonts and sounds\n"
           "  --service-settings FILE  the online service's settings\n"
           "                           (also the environment variable STACKVALE_SERVICE_SETTINGS)\n"
           "  --screenshot FILE        write the window to FILE as PNG and quit\n"
           "  --frames N               end after N frames (taking the screenshot first;\n"
           "                           a screenshot alone waits 30 frames)\n"
           "  --headless               no window and no sound; frames of 1/60 s as fast as\n"
           "                           the machine allows\n"
           "  --autoplay[=PLAN]        a bot plays; PLAN is a comma-separated list: a scenario\n"
           "                           first if any (menu-tour; profile; build:T: order tower\n"
           "                           T (0-10) on the city map, build and place it;\n"
           "                           city-tour), an aim (perfect, offset:F, random:F; F a\n"
           "                           share of the floor) and actions (boosters, rewards,\n"
           "                           nocontinue, nodouble, pause: open the pause popup and\n"
           "                           leave it open). A plan that cannot finish ends the run\n"
           "                           with exit status 3 and says what it waited for\n"
           "  --seed N                 fixes the game's random generator\n"
           "  --until-floor N          end when the floor counter reaches N\n"
           "  --until-game-over        end once a round has ended and left for the menu\n"
           "  --until-popup NAME       end a second after the popup NAME opened (pause, danger,\n"
           "                           gameOver, freeDiamonds, luckyWheel, bonus, slowDown)\n"
           "  --report FILE            write a JSON summary of the round at exit\n"
           "  --clock-offset SECONDS   move the game's now forward (daily income, timed rewards)\n"
           "  --record FILE            record the run (seed, options, touches, frame steps,\n"
           "                           service answers, advert outcomes) to FILE at exit;\n"
           "                           needs a save folder with no game saved in it\n"
           "  --replay FILE            play a recorded run back (headless or in a window) on a\n"
           "                           fresh save folder and end with the same report; exit\n"
           "                           status 4 and the first differing frame if it differs\n"
           "  --kill-at-write N        crash tests: kill the game (SIGKILL) just before its Nth\n"
           "                           durable write (a settings file or building table change)\n"
           "  --ad-fill-rate R         share of advert loads that find an advert (default 1)\n"
           "  --ad-show-failure-rate R share of advert shows that fail (default 0)\n"
           "  --help                   this text\n";
}

std::string findAssetDirectory(const std::string& requested, const std::string& buildAssetDirectory,
                               const std::string& programDirectory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that was asked for gets no fallback. The empty result lets the caller stop with a
    // message instead of quietly using other assets.
    if (!requested.empty()) {
        return fs::is_directory(requested, ec) ? requested : std::string();
    }
    const fs::path program(programDirectory);
    // Tried in order, the first existing folder wins. For a program in /opt/game/bin these are the
    // build's folder, /opt/game/bin/assets and /opt/game/assets.
    for (const fs::path& candidate :
         {fs::path(buildAssetDirectory), program / "assets", program.parent_path() / "assets"}) {
        if (!candidate.empty() && fs::is_directory(candidate, ec)) {
            return candidate.string();
        }
    }
    return {};
}

bool prepareWritableDirectory(const std::string& directory, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code is not read, because the next check decides: a folder that already exists is
    // fine, however this call ended.
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) {
        reason = "it is not a folder and cannot be made one";
        return false;
    }
    // Finding out now beats losing the player's progress at the first save.
    const fs::path probe = fs::path(directory) / ".stackvale-write-check";
    // The stream is a temporary that closes at the end of this statement, so the probe file is no
    // longer open when it is removed.
    const bool writable = static_cast<bool>(std::ofstream(probe) << "ok");
    // Runs whether or not the write worked; passing `ec` keeps a failed removal from throwing.
    fs::remove(probe, ec);
    // Here the folder exists but refuses files. The caller tells this from the earlier failure by
    // checking for the folder again, and then plays on with saving off instead of quitting.
    if (!writable) {
        reason = "files cannot be written in it";
    }
    return writable;
}
