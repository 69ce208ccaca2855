// The quick game climbing to floor 1,000: the autoplay bot drops every floor perfectly, headless,
// at 1/60 s a frame, and every frame (update, physics and the draw into the headless queue) is
// timed. Reports the mean frame over floors 10-20 against floors 990-1,000, the 99th percentile
// and the longest frame of the whole climb, the most bodies and nodes at once, and how much the
// resident memory grew between floor 10 and floor 1,000. One run; it takes a minute or so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/desktop/desktop_ad_network.h"
#include "app/game_launch.h"
#include "app/preload_list.h"
#include "app/scene_flow.h"
#include "data/game_data_manager.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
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

double meanOf(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

void BM_QuickGameClimbTo1000(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path save = fs::temp_directory_path() / "stackvale-climb-bench";
    fs::remove_all(save);
    fs::create_directories(save);
    engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
    engine::FileUtils::getInstance()->setWritablePath(save.string());
    engine::setFixedRandomSeed(1);

    for (auto _ : state) {
        engine::Clock::setManual(engine::Clock::now());
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({540.f, 960.f});
        engine::HeadlessRenderBackend backend;
        director->setRenderBackend(&backend);
        prepareGameLaunch();
        GameDataManager::GetInstance()->loadGameConfigures();
        // As after the splash: every picture in memory, so what the climb adds is its own.
        for (const std::string& picture : texturePreloadList()) {
            engine::TextureCache::getInstance()->addImage(picture);
        }
        // As in the desktop program: videos to continue with, and the offers they bring.
        DesktopAdNetwork adverts(1.0);
        engine::JavaStaticCaller::install(&adverts);
        director->runWithScene(createScene(SceneId::quickGame));
        AutoplayBot bot(AutoplaySpec(), 7);

        // The timings' own memory is taken up front, so the growth measured is the game's.
        std::vector<double> all(kExpectedFrames, 0.0);
        std::size_t timed = 0;
        std::vector<double> early;
        std::vector<double> late;
        early.reserve(4096);
        late.reserve(4096);
        long rssAt10 = 0;
        long rssAt1000 = 0;
        int floor = 0;
        for (long long frame = 0; frame < kMostFrames && floor < kTopFloor; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const float dt = 1.f / 60.f;
            engine::Clock::advance(dt);
            director->mainLoop(dt);
            const double micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            bot.frame();
            auto* scene = dynamic_cast<GamePlayScene*>(director->getRunningScene());
            floor = scene != nullptr ? scene->floorCount : floor;
            if (timed < all.size()) {
                all[timed] = micros;
            } else {
                all.push_back(micros);
            }
            ++timed;
            if (floor >= 10 && floor < 20) {
                early.push_back(micros);
            } else if (floor >= 990 && floor < 1000) {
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
        state.counters["floors"] = floor;
        state.counters["frames"] = static_cast<double>(all.size());
        state.counters["frame_us_floors_10_20"] = meanOf(early);
        state.counters["frame_us_floors_990_1000"] = meanOf(late);
        state.counters["late_over_early"] = meanOf(late) / std::max(meanOf(early), 1e-9);
        state.counters["frame_us_p99"] = all.empty() ? 0.0 : all[all.size() * 99 / 100];
        state.counters["frame_us_longest"] = all.empty() ? 0.0 : all.back();
        state.counters["peak_bodies"] = round.peakBodies;
        state.counters["peak_nodes"] = round.peakNodes;
        state.counters["rss_growth_kb_10_to_1000"] = static_cast<double>(rssAt1000 - rssAt10);
        director->reset();
        director->setRenderBackend(nullptr);
        engine::JavaStaticCaller::install(nullptr);
    }
    fs::remove_all(save);
}
BENCHMARK(BM_QuickGameClimbTo1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
