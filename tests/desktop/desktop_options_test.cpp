/*
 * Checks how the desktop program's command line becomes a DesktopOptions value, and the two folder
 * helpers, one that finds the assets and one that prepares the save folder. Parsing reports
 * trouble through the error text in its result: empty means the line was accepted, and each
 * malformed line must leave something there. The tests therefore look at error first and at single
 * fields afterwards. The folder tests work on real temporary directories, changing them step by
 * step, so the order of their steps matters.
 */
#include "desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/headless_env.h"

namespace {

TEST(DesktopOptionsTest, ReadsEveryOption) {
    const DesktopOptions options = parseDesktopOptions(
        {"--window", "720x1280", "--writable", "/tmp/w", "--assets", "/tmp/a", "--service-settings",
         "s.json", "--screenshot", "shot.png", "--frames", "12", "--ad-fill-rate", "0.25"});
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_EQ(options.windowSize, engine::Size(720.f, 1280.f));
    EXPECT_TRUE(options.windowSizeGiven);
    EXPECT_EQ(options.writableDirectory, "/tmp/w");
    EXPECT_EQ(options.assetDirectory, "/tmp/a");
    EXPECT_EQ(options.serviceSettingsFile, "s.json");
    EXPECT_EQ(options.screenshotFile, "shot.png");
    // With --screenshot, --frames says which frame count the picture is for. In a run with
    // --autoplay the same option sets endAfterFrames instead.
    EXPECT_EQ(options.screenshotFrames, 12);
    EXPECT_EQ(options.adFillRate, 0.25);
    EXPECT_FALSE(options.showHelp);

    // An empty command line is valid. windowSizeGiven is what tells a default 540x960 from one
    // that was asked for.
    const DesktopOptions defaults = parseDesktopOptions({});
    EXPECT_EQ(defaults.windowSize, engine::Size(540.f, 960.f));
    EXPECT_FALSE(defaults.windowSizeGiven);
    EXPECT_TRUE(defaults.screenshotFile.empty());
    EXPECT_EQ(defaults.adFillRate, 1.0);
    EXPECT_TRUE(parseDesktopOptions({"--help"}).showHelp);
}

TEST(DesktopOptionsTest, RejectsMalformedCommandLines) {
    // Each row breaks one rule. A size needs both numbers and nothing after them, and 10x10 is
    // well formed but too small. 99999999999999 does not fit a 32-bit int. The last rows hold
    // forms that the C library's number parsing would take, such as a leading tab, a plus sign or
    // hexadecimal. "nan" needs care because every comparison with it is false, so a test for
    // "below 0 or above 1" would let it through.
    const std::vector<std::vector<std::string>> wrong = {
        {"--window"},
        {"--window", "540"},
        {"--window", "540x"},
        {"--window", "x960"},
        {"--window", "540x960px"},
        {"--window", "10x10"},
        {"--window", "-540x960"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames", "99999999999999"},
        {"--fullscreen"},
        {"stray"},
        {"--ad-fill-rate", "1.5"},
        {"--ad-fill-rate", "-0.1"},
        {"--ad-fill-rate", "half"},
        {"--ad-fill-rate", "nan"},
        {"--ad-fill-rate", "\t0.5"},
        {"--ad-fill-rate", "+0.5"},
        {"--ad-fill-rate", "0.5 "},
        {"--ad-fill-rate", "0x0.8p0"},
    };
    for (const auto& arguments : wrong) {
        // Only the presence of an error is checked, not its wording, so messages can be reworded
        // freely. The arguments are printed to show which row failed.
        EXPECT_FALSE(parseDesktopOptions(arguments).error.empty())
            << ::testing::PrintToString(arguments);
    }
}

TEST(DesktopOptionsTest, ReadsTheRunModes) {
    // The autoplay value is a comma-separated list: one aim, here random with its share after a
    // colon, and any number of switches.
    const DesktopOptions options = parseDesktopOptions(
        {"--headless", "--autoplay=random:0.2,boosters,rewards,nocontinue,nodouble", "--seed", "42",
         "--until-floor", "1000", "--until-game-over", "--frames", "600", "--report", "r.json",
         "--ad-show-failure-rate", "0.5"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.autoplayPlan.aim, AutoplayPlan::Aim::random);
    // Exact comparison works because the text 0.2 and the literal 0.2 both become the nearest
    // double.
    EXPECT_EQ(options.autoplayPlan.aimShare, 0.2);
    EXPECT_TRUE(options.autoplayPlan.buyBoosters && options.autoplayPlan.takeRewards &&
                options.autoplayPlan.noContinue && options.autoplayPlan.noDouble);
    EXPECT_TRUE(options.seedGiven);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.untilFloor, 1000);
    EXPECT_TRUE(options.untilGameOver);
    EXPECT_EQ(options.endAfterFrames, 600);
    EXPECT_EQ(options.reportFile, "r.json");
    EXPECT_EQ(options.adShowFailureRate, 0.5);

    // A bare --autoplay means perfect aim with every switch off.
    const DesktopOptions plain = parseDesktopOptions({"--autoplay"});
    EXPECT_TRUE(plain.autoplay);
    EXPECT_EQ(plain.autoplayPlan.aim, AutoplayPlan::Aim::perfect);
    EXPECT_FALSE(plain.autoplayPlan.buyBoosters || plain.autoplayPlan.takeRewards ||
                 plain.autoplayPlan.noContinue || plain.autoplayPlan.noDouble);
    EXPECT_EQ(plain.endAfterFrames, 0) << "no frame limit unless asked";
    EXPECT_EQ(parseDesktopOptions({"--autoplay=offset:0.25"}).autoplayPlan.aim,
              AutoplayPlan::Aim::offset);
    EXPECT_TRUE(parseDesktopOptions({"--autoplay=pause"}).autoplayPlan.openPause);
    EXPECT_EQ(parseDesktopOptions({"--until-popup", "danger"}).untilPopup, "danger");
    // The offset is in seconds, so 86400 starts the game one day ahead.
    EXPECT_EQ(parseDesktopOptions({"--clock-offset", "86400"}).clockOffsetSeconds, 86400);
    EXPECT_EQ(parseDesktopOptions({"--kill-at-write", "3"}).killAtWrite, 3);
    EXPECT_EQ(parseDesktopOptions({"--autoplay=menu-tour"}).autoplayPlan.scenario,
              AutoplayPlan::Scenario::menuTour);
    EXPECT_EQ(parseDesktopOptions({"--autoplay=profile"}).autoplayPlan.scenario,
              AutoplayPlan::Scenario::profile);
    EXPECT_EQ(parseDesktopOptions({"--record", "run.json"}).recordFile, "run.json");
    EXPECT_EQ(parseDesktopOptions({"--replay", "run.json"}).replayFile, "run.json");
}

// What the README tells people to write is what --help offers.
TEST(DesktopOptionsTest, TheHelpNamesEveryScenarioAndEveryWayARunEnds) {
    const std::string usage = desktopUsage("stackvale");
    // A plain substring search over the whole help text. The list is kept by hand, so a new
    // scenario or way to end a run has to be added here to be covered.
    for (const char* word :
         {"menu-tour", "profile", "build:T", "city-tour", "perfect", "offset:F", "random:F",
          "boosters", "rewards", "nocontinue", "nodouble", "pause", "--until-floor",
          "--until-game-over", "--until-popup", "--frames", "--report", "--record", "--replay"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

TEST(DesktopOptionsTest, RejectsMalformedRunModes) {
    // Besides bad values, this covers combinations that contradict each other: two aims, an aim
    // together with a tour, two scenarios, recording while replaying, and a screenshot from a
    // headless run. An aim that takes a share must have one within range, while perfect takes
    // none, and an empty item between two commas is an error.
    const std::vector<std::vector<std::string>> wrong = {
        {"--autoplay=sideways"},
        {"--autoplay=offset"},
        {"--autoplay=offset:"},
        {"--autoplay=offset:2"},
        {"--autoplay=random:-0.1"},
        {"--autoplay=perfect,offset:0.1"},
        {"--autoplay=perfect:1"},
        {"--autoplay=boosters,,rewards"},
        {"--seed", "-1"},
        {"--seed", "x"},
        {"--until-floor", "0"},
        {"--report"},
        {"--ad-show-failure-rate", "2"},
        {"--headless", "--screenshot", "a.png"},
        {"--clock-offset", "-5"},
        {"--kill-at-write", "0"},
        {"--autoplay=perfect,menu-tour"},
        {"--autoplay=menu-tour,profile"},
        {"--record", "a.json", "--replay", "b.json"},
        {"--replay"},
    };
    for (const auto& arguments : wrong) {
        EXPECT_FALSE(parseDesktopOptions(arguments).error.empty())
            << ::testing::PrintToString(arguments);
    }
}

TEST(DesktopOptionsTest, AssetFolderIsTheRequestedOneThenTheBuildsThenBesideTheProgram) {
    namespace fs = std::filesystem;
    const fs::path root = stackvale::test::makeTempDirectory("assets");
    const fs::path build = root / "build-assets";
    const fs::path program = root / "bin";
    // The build folder is left out at first, so the search has to pass over it. Both assets
    // folders exist, one inside the program's folder and one beside it.
    fs::create_directories(program / "assets");
    fs::create_directories(root / "assets");

    // Without a request or a build folder, the assets folder inside the program's own folder wins
    // over the one beside it.
    EXPECT_EQ(findAssetDirectory("", build.string(), program.string()),
              (program / "assets").string());
    // With the nearer folder gone, the search goes on to the assets folder one level up, next to
    // bin.
    fs::remove(program / "assets");
    EXPECT_EQ(findAssetDirectory("", build.string(), program.string()), (root / "assets").string());
    fs::create_directories(build);
    // Once the build's folder exists it comes before the places around the program.
    EXPECT_EQ(findAssetDirectory("", build.string(), program.string()), build.string());
    EXPECT_EQ(findAssetDirectory(root.string(), build.string(), program.string()), root.string());
    // A requested folder that does not exist gives an empty result and no fallback, so a mistyped
    // path shows up instead of other assets being loaded silently.
    EXPECT_EQ(findAssetDirectory((root / "missing").string(), build.string(), program.string()),
              "");
}

TEST(DesktopOptionsTest, WritableDirectoryIsMadeAndCheckedBeforeThePlayerCanLoseProgress) {
    namespace fs = std::filesystem;
    const fs::path root = stackvale::test::makeTempDirectory("writable");
    std::string reason;
    // Two levels are missing, so the whole path has to be created and not just its last part.
    EXPECT_TRUE(prepareWritableDirectory((root / "new" / "deeper").string(), reason)) << reason;
    EXPECT_TRUE(fs::is_directory(root / "new" / "deeper"));
    EXPECT_TRUE(fs::is_empty(root / "new" / "deeper")) << "the check leaves nothing behind";

    // The temporary stream is destroyed at the end of this statement, so the file is closed and on
    // disk before the next line tries to use its path as a folder.
    std::ofstream(root / "a-file") << "x";
    EXPECT_FALSE(prepareWritableDirectory((root / "a-file").string(), reason));
    EXPECT_FALSE(reason.empty());
    if (geteuid() != 0) {  // root writes anywhere
        fs::create_directories(root / "locked");
        // The owner may list and enter the folder but not write to it, so its existing is not
        // enough: the check has to notice that writing fails.
        fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(prepareWritableDirectory((root / "locked").string(), reason));
        // Write permission is given back so that the temporary folder can be deleted later.
        fs::permissions(root / "locked", fs::perms::owner_all);
    }
}

}  // namespace
