// The quick game climbing to floor 1,000: the autoplay bot drops every floor perfectly, headless,
// at 1/60 s a frame, and every frame (update, physics and the draw into the headless queue) is
// timed. Reports the mean frame over floors 10-20 against floors 990-1,000, the 99th percentile
// and the longest frame of the whole climb, the most bodies and nodes at once, and how much the
// resident memory grew between floor 10 and floor 1,000. One run; it takes a minute or so.
//
// Landing frames (a floor scored in them) are reported apart: their 99th percentile over the
// whole climb, and near floor 10 and floor 1,000, in wall time and in the main thread's
// processor time (which leaves out waiting for the disk and for a processor on a busy machine).
// Each landing stores the diamonds at once; to see a landing frame's wall time without the
// disk's flushes, give the save folder a memory file system:
//   TMPDIR=/dev/shm quick_game_climb_bench
// Under callgrind the frames of floors 10-20 and 990-1,000 are counted in two dumps, for
// instructions per frame that do not depend on the machine's load:
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no quick_game_climb_bench
// (instructions of a dump / its frames, which the counters frames_floors_10_20 and
// frames_floors_990_1000 give).
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/autoplay/autoplay_bot.h"
#include "engine/scene/director.h"
#include "flow/scene_flow.h"
#include "headless_round_run.h"
#include "stacking/game_play_scene.h"
#include "stacking/round_log.h"

namespace {

constexpr int kTopFloor = 1000;
// Far more game time than a perfect climb needs: the run stops with an error instead of hanging.
constexpr long long kMostFrames = 60LL * 60 * 60 * 3;
// About what a perfect climb takes (130,000 frames), with room to spare.
constexpr std::size_t kExpectedFrames = 200000;

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

double percentile99(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() * 99 / 100];
}

/// Which of the two compared stretches of the climb a floor is in.
enum class Stretch { None, Early, Late };

Stretch stretchOf(int floor) {
    if (floor >= 10 && floor < 20) {
        return Stretch::Early;
    }
    return floor >= 990 && floor < 1000 ? Stretch::Late : Stretch::None;
}

void BM_QuickGameClimbTo1000(benchmark::State& state) {
    using bench::meanOf;
    for (auto _ : state) {
        bench::HeadlessRoundRun run("stackvale-climb-bench");
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(createScene(SceneId::quickGame));
        AutoplayBot bot(AutoplayPlan(), 7);

        // The timings' own memory is taken up front, so the growth measured is the game's.
        std::vector<double> all(kExpectedFrames, 0.0);
        std::size_t timed = 0;
        std::vector<double> early;
        std::vector<double> late;
        std::vector<double> landings;
        std::vector<double> landingsCpu;
        std::vector<double> earlyLandingsCpu;
        std::vector<double> lateLandingsCpu;
        std::vector<double> earlyLandings;
        std::vector<double> lateLandings;
        early.reserve(4096);
        late.reserve(4096);
        landings.reserve(2048);
        earlyLandings.reserve(64);
        lateLandings.reserve(64);
        std::size_t landed = 0;
        Stretch counted = Stretch::None;
        long rssAt10 = 0;
        long rssAt1000 = 0;
        int floor = 0;
        for (long long frame = 0; frame < kMostFrames && floor < kTopFloor; ++frame) {
            const Stretch stretch = stretchOf(floor);
            if (stretch != counted) {  // callgrind: one dump per stretch, its frames only
                if (counted != Stretch::None) {
                    CALLGRIND_STOP_INSTRUMENTATION;
                    CALLGRIND_DUMP_STATS_AT(counted == Stretch::Early ? "floors 10-20"
                                                                      : "floors 990-1000");
                } else {
                    CALLGRIND_START_INSTRUMENTATION;
                    CALLGRIND_ZERO_STATS;
                }
                counted = stretch;
            }
            if (stretch != Stretch::None) {
                CALLGRIND_TOGGLE_COLLECT;
            }
            const double micros = run.timedFrame();
            if (stretch != Stretch::None) {
                CALLGRIND_TOGGLE_COLLECT;
            }
            bot.frame();
            auto* scene = dynamic_cast<GamePlayScene*>(director->getRunningScene());
            floor = scene != nullptr ? scene->floorCount : floor;
            if (RoundLog::current().landings.size() > landed) {
                landed = RoundLog::current().landings.size();
                const double cpu = run.lastFrameCpuMicros();
                landings.push_back(micros);
                landingsCpu.push_back(cpu);
                if (stretch == Stretch::Early) {
                    earlyLandings.push_back(micros);
                    earlyLandingsCpu.push_back(cpu);
                } else if (stretch == Stretch::Late) {
                    lateLandings.push_back(micros);
                    lateLandingsCpu.push_back(cpu);
                }
            }
            if (timed < all.size()) {
                all[timed] = micros;
            } else {
                all.push_back(micros);
            }
            ++timed;
            if (stretch == Stretch::Early) {
                early.push_back(micros);
            } else if (stretch == Stretch::Late) {
                late.push_back(micros);
            }
            if (floor >= 10 && rssAt10 == 0) {
                rssAt10 = residentKilobytes();
            }
        }
        rssAt1000 = residentKilobytes();
        if (floor < kTopFloor) {
            state.SkipWithError("the bot did not reach floor 1,000");
        }
        all.resize(timed);
        std::sort(all.begin(), all.end());
        const RoundLog& round = RoundLog::current();
        if (counted != Stretch::None) {
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT("floors 990-1000");
        }
        state.counters["floors"] = floor;
        state.counters["frames_floors_10_20"] = static_cast<double>(early.size());
        state.counters["frames_floors_990_1000"] = static_cast<double>(late.size());
        state.counters["landing_frame_us_p99"] = percentile99(landings);
        state.counters["landing_frame_us_p99_floors_10_20"] = percentile99(earlyLandings);
        state.counters["landing_frame_us_p99_floors_990_1000"] = percentile99(lateLandings);
        state.counters["landing_frame_cpu_us_p99"] = percentile99(landingsCpu);
        state.counters["landing_frame_cpu_us_p99_floors_10_20"] = percentile99(earlyLandingsCpu);
        state.counters["landing_frame_cpu_us_p99_floors_990_1000"] = percentile99(lateLandingsCpu);
        state.counters["landing_frame_us_longest"] =
            landings.empty() ? 0.0 : *std::max_element(landings.begin(), landings.end());
        state.counters["frames"] = static_cast<double>(all.size());
        state.counters["frame_us_floors_10_20"] = meanOf(early);
        state.counters["frame_us_floors_990_1000"] = meanOf(late);
        state.counters["late_over_early"] = meanOf(late) / std::max(meanOf(early), 1e-9);
        state.counters["frame_us_p99"] = all.empty() ? 0.0 : all[all.size() * 99 / 100];
        state.counters["frame_us_longest"] = all.empty() ? 0.0 : all.back();
        state.counters["peak_bodies"] = round.peakBodies;
        state.counters["peak_nodes"] = round.peakNodes;
        state.counters["rss_growth_kb_10_to_1000"] = static_cast<double>(rssAt1000 - rssAt10);
    }
}
BENCHMARK(BM_QuickGameClimbTo1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
