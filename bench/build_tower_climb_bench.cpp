// The build-tower round of the tallest tower (tower 10, 110 floors): the autoplay bot drops every
// floor perfectly, headless, at 1/60 s a frame, and every frame (update, physics and the draw
// into the headless queue) is timed. Reports the mean frame over floors 10-20 against floors
// 100-110 and their ratio (the aim: within 5 %); the same for the frames in which the crane only
// sweeps a floor over a still tower, which leave out the sky's scrolling (the last step's sky has
// more to move than the first's); the nodes on screen in each stretch, the longest frame, and
// the most bodies and nodes at once. One run; it takes a few seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "buildtower/build_tower_scene.h"
#include "data/game_data_manager.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/scene/director.h"
#include "flow/scene_flow.h"
#include "headless_round_run.h"
#include "stacking/round_log.h"

namespace {

constexpr int kTower = 10;
// Far more game time than a perfect climb needs: the run stops with an error instead of hanging.
constexpr long long kMostFrames = 60LL * 60 * 30;

int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

void BM_BuildTowerClimb(benchmark::State& state) {
    using bench::meanOf;
    for (auto _ : state) {
        bench::HeadlessRoundRun run("stackvale-build-tower-bench");
        // The order the city map writes before the round starts.
        Building& order = GameDataManager::GetInstance()->pendingBuilding;
        order = Building();
        order.towerId = kTower;
        order.col = -1;
        order.population = 0;
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(createScene(SceneId::buildTower));
        AutoplayBot bot(AutoplayPlan(), 7);

        std::vector<double> all;
        std::vector<double> early;
        std::vector<double> late;
        std::vector<double> earlyNodes;
        std::vector<double> lateNodes;
        std::vector<double> earlySweep;
        std::vector<double> lateSweep;
        int built = 0;
        for (long long frame = 0; frame < kMostFrames; ++frame) {
            const double micros = run.timedFrame();
            bot.frame();
            auto* round = dynamic_cast<BuildTowerScene*>(director->getRunningScene());
            if (round == nullptr || round->roundFinished()) {
                break;
            }
            built = round->floorsBuilt;
            all.push_back(micros);
            // The crane sweeping a floor over a still tower: the frame the round spends most of.
            const bool sweeping = round->floorHolder()->isOnCarrying() && round->canDrop;
            const bool isEarly = built >= 10 && built < 20;
            const bool isLate = built >= 100 && built < 110;
            if (isEarly || isLate) {
                (isEarly ? early : late).push_back(micros);
                (isEarly ? earlyNodes : lateNodes).push_back(countNodes(round));
                if (sweeping) {
                    (isEarly ? earlySweep : lateSweep).push_back(micros);
                }
            }
        }
        if (late.empty()) {
            state.SkipWithError("the bot did not reach floor 100");
        }
        std::sort(all.begin(), all.end());
        const RoundLog& round = RoundLog::current();
        state.counters["floors"] = built;
        state.counters["frames"] = static_cast<double>(all.size());
        state.counters["frame_us_floors_10_20"] = meanOf(early);
        state.counters["frame_us_floors_100_110"] = meanOf(late);
        state.counters["late_over_early"] = meanOf(late) / std::max(meanOf(early), 1e-9);
        state.counters["sweep_us_floors_10_20"] = meanOf(earlySweep);
        state.counters["sweep_us_floors_100_110"] = meanOf(lateSweep);
        state.counters["sweep_late_over_early"] =
            meanOf(lateSweep) / std::max(meanOf(earlySweep), 1e-9);
        state.counters["nodes_floors_10_20"] = meanOf(earlyNodes);
        state.counters["nodes_floors_100_110"] = meanOf(lateNodes);
        state.counters["frame_us_longest"] = all.empty() ? 0.0 : all.back();
        state.counters["peak_bodies"] = round.peakBodies;
        state.counters["peak_nodes"] = round.peakNodes;
    }
}
BENCHMARK(BM_BuildTowerClimb)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
