// Peak resident memory of the desktop program over a play-through, one scenario per run: the
// launch to the menu, a round the bot climbs, the profile walk (no service: the menu and the
// screens it opens), a tower ordered, built and placed (build:0), and the city tour. Each runs
// headless, in an OpenGL window and in a window on SDL's software renderer (SDL's dummy video
// driver, which has no OpenGL); the window runs save a screenshot, so their frames are not held to
// 60 a second. Counter: the child's peak resident memory (MiB); compare a scenario across the three
// modes.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/playthrough_memory_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum Mode { kHeadless, kOpenGl, kSoftware };

const char* const kModeNames[] = {"headless", "opengl window", "software window"};

struct Scenario {
    const char* name;
    std::vector<std::string> arguments;
};

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        {"launch", {"--frames", "600"}},
        {"round", {"--autoplay", "--until-floor", "30", "--frames", "20000"}},
        {"profile", {"--autoplay=profile", "--frames", "1500"}},
        {"build:0", {"--autoplay=build:0", "--frames", "40000"}},
        {"city-tour", {"--autoplay=city-tour", "--frames", "20000"}},
    };
    return all;
}

/// The child's peak resident memory in MiB, or a negative number when it did not end well.
double runGame(const Scenario& scenario, Mode mode, const fs::path& folder) {
    std::vector<std::string> command = {"stackvale", "--writable", folder.string(), "--seed", "7"};
    if (mode == kHeadless) {
        command.emplace_back("--headless");
    } else {
        command.emplace_back("--screenshot");
        command.push_back((folder / "last.png").string());
    }
    command.insert(command.end(), scenario.arguments.begin(), scenario.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t game = ::fork();
    if (game == 0) {
        if (mode == kSoftware) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window without OpenGL
        }
        ::execv(STACKVALE_BINARY_DIR "/desktop/stackvale", argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (game < 0 || ::wait4(game, &status, 0, &usage) != game || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PlaythroughPeakMemory(benchmark::State& state) {
    const Scenario& scenario = scenarios()[static_cast<std::size_t>(state.range(0))];
    const auto mode = static_cast<Mode>(state.range(1));
    const fs::path folder =
        fs::temp_directory_path() / ("stackvale-memory-bench-" + std::to_string(getpid()));
    double peak = 0.0;
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        peak = runGame(scenario, mode, folder);
    }
    fs::remove_all(folder);
    if (peak < 0.0) {
        state.SkipWithError("the game did not end well");
        return;
    }
    state.counters["peak_MiB"] = peak;
    state.SetLabel(std::string(scenario.name) + ", " + kModeNames[mode]);
}
BENCHMARK(BM_PlaythroughPeakMemory)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {kHeadless, kOpenGl, kSoftware}})
    ->ArgNames({"scenario", "mode"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
