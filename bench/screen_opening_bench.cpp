// The longest frame of opening a screen in an OpenGL window (run under Xvfb): the main menu, the
// city map, the avatar editor and a leaderboard of 25 rows arriving, each built in a frame of
// its own and drawn through the engine's SDL backend, then a second of frames after it. Each
// iteration is one opening; its time is its longest frame (60 Hz allows 16.7 ms), and the
// counters give the median and the worst of those, the median time of building the screen
// (its first frame less the drawing), and the medians of the opening frame itself and of the
// frames after it (what the open screen costs to draw). With reopened:0 every opening finds the
// pictures as the splash leaves them: the preloaded ones and those the splash warms up besides
// decoded and on the GPU, the city's atlas packed (its page sent to the GPU at its first draw),
// the rest (avatar parts, flags) still on disk; with reopened:1 the screen was opened
// before, so its pictures are decoded and on the GPU. Labels are rasterised as they come.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/screen_opening_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/preload_list.h"
#include "app/screen_warm_up.h"
#include "bench/bench_window.h"
#include "bench/returning_player.h"
#include "city/city_map_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/main_thread_queue.h"
#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "menu/main_menu_scene.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "profile/tov_hub_player_setting_layer.h"
#include "service/tov_hub_service.h"

namespace {

constexpr int kFramesAfterOpening = 60;

std::vector<GamePlayerRecord> leaderboardRecords() {
    std::vector<GamePlayerRecord> records;
    const char* countries[] = {"US", "VN", "FR", "JP", "BR", "DE"};
    for (int i = 0; i < 25; ++i) {
        GamePlayerRecord record;
        record.rank = i == 0 ? 7 : i;
        record.nickName = "Player " + std::to_string(i);
        record.value = 5000 - 100 * i;
        record.country = countries[i % 6];
        record.isMine = i == 7;
        Avatar& a = record.avatar;
        a.body = {i % 4, i % 3};
        a.hair = {i % 5, i % 4};
        a.eye = {i % 3, i % 2};
        a.mouth = {i % 4, 0};
        a.clothes = {i % 5, i % 3};
        records.push_back(record);
    }
    return records;
}

/// Opens the screen `open` makes in a frame of its own, then runs a second of frames; the
/// iteration's time is the longest of them.
void openScreens(benchmark::State& state, const std::function<void()>& open) {
    const bool reopened = state.range(0) != 0;
    bench::BenchWindow window(bench::Renderer::OpenGl, 540, 960);
    if (window.renderer() == nullptr) {
        state.SkipWithError("no OpenGL window: run under xvfb-run");
        return;
    }
    const std::filesystem::path dir = bench::prepareReturningPlayer("opening", window.outputSize());
    // As the game's window does: a picture's pixels go once it is on the GPU.
    engine::SdlRenderBackend backend(window.renderer(),
                                     engine::SdlRenderBackend::PixelsAfterUpload::Release);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderBackend(&backend);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // As the splash does: its list loaded asynchronously (each picture sent to the GPU as it
    // arrives), then the warm-up; its logo fades out long after the decodes have ended.
    const auto afterSplash = [cache] {
        cache->removeAllTextures();
        const auto settle = [cache] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (cache->getPendingAsyncCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
                engine::MainThreadQueue::getInstance().runPending();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        for (const std::string& picture : texturePreloadList()) {
            cache->addImageAsync(picture, nullptr);
        }
        settle();
        warmUpScreens();
        settle();
    };
    afterSplash();
    double building = 0.0;  // of the last frame given work before it
    const auto frame = [&](const std::function<void()>& before) {
        const auto start = std::chrono::steady_clock::now();
        if (before) {
            before();
            building =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        window.clear();
        director->mainLoop(1.f / 60.f);
        window.finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The opening frames, and the frames after them: what the screen costs once open.
    std::vector<double> openingFrames;
    std::vector<double> framesAfter;
    /// One opening on an empty scene and a second of frames after it; its longest frame.
    const auto openOnce = [&] {
        director->runWithScene(engine::Scene::create());
        frame(nullptr);
        double longest = frame(open);
        openingFrames.push_back(longest);
        for (int i = 0; i < kFramesAfterOpening; ++i) {
            const double after = frame(nullptr);
            longest = std::max(longest, after);
            framesAfter.push_back(after);
        }
        director->reset();
        TovHubService::GetInstance()->removeListener();
        engine::AudioEngine::getInstance()->reset();
        return longest;
    };
    if (reopened) {
        openOnce();
    }
    std::vector<double> longestFrames;
    std::vector<double> buildingTimes;
    for (auto _ : state) {
        const double longest = openOnce();
        state.SetIterationTime(longest);
        longestFrames.push_back(longest);
        buildingTimes.push_back(building);
        if (!reopened) {
            state.PauseTiming();
            afterSplash();
            state.ResumeTiming();
        }
    }
    if (!longestFrames.empty()) {
        std::sort(longestFrames.begin(), longestFrames.end());
        state.counters["median_longest_ms"] = 1000.0 * longestFrames[longestFrames.size() / 2];
        state.counters["worst_ms"] = 1000.0 * longestFrames.back();
        std::sort(buildingTimes.begin(), buildingTimes.end());
        state.counters["median_building_ms"] = 1000.0 * buildingTimes[buildingTimes.size() / 2];
        const auto median = [](std::vector<double>& times) {
            std::sort(times.begin(), times.end());
            return 1000.0 * times[times.size() / 2];
        };
        state.counters["median_opening_frame_ms"] = median(openingFrames);
        state.counters["median_frame_after_ms"] = median(framesAfter);
    }
    director->setRenderBackend(nullptr);
    bench::finishReturningPlayer(dir);
}

void BM_OpenMainMenu(benchmark::State& state) {
    openScreens(
        state, [] { engine::Director::getInstance()->replaceScene(MainMenuScene::createScene()); });
}

void BM_OpenCityMap(benchmark::State& state) {
    openScreens(state,
                [] { engine::Director::getInstance()->replaceScene(CityMapScene::createScene()); });
}

void BM_OpenAvatarEditor(benchmark::State& state) {
    openScreens(state, [] {
        engine::Director::getInstance()->getRunningScene()->addChild(
            TovHubPlayerSettingLayer::create());
    });
}

void BM_OpenLeaderboardOf25(benchmark::State& state) {
    openScreens(state, [] {
        TovHubLeaderboardLayer* layer = TovHubLeaderboardLayer::create();
        engine::Director::getInstance()->getRunningScene()->addChild(layer);
        layer->loadLeaderboardRecordsDone(true, leaderboardRecords());
    });
}

/// Each screen found as the splash leaves it and opened a second time, five openings each.
void openings(benchmark::internal::Benchmark* b) {
    b->ArgName("reopened")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}
BENCHMARK(BM_OpenMainMenu)->Apply(openings);
BENCHMARK(BM_OpenCityMap)->Apply(openings);
BENCHMARK(BM_OpenAvatarEditor)->Apply(openings);
BENCHMARK(BM_OpenLeaderboardOf25)->Apply(openings);

}  // namespace
