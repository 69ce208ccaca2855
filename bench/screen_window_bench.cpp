// A frame of the game's busiest screens in a 540 x 960 window, as the desktop program draws it
// (update, visit, queue, SDL backend), against the same frame's triangles in the engine's batches
// handed straight to SDL_RenderGeometry, each call with only its own batch's vertices (stencil
// groups drawn unmasked there). Screens: the quick-game round after its first seconds, and the
// main menu with the leaderboard open over it (the profile; no service, so its list stays empty
// and loading). On SDL's OpenGL renderer (Mesa's llvmpipe here) and its software renderer;
// the two drawn in turns; counters: the median frames (median_ms, median_fps, raw_median_ms),
// their ratio (engine_over_raw) and the draw calls.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/screen_window_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_window.h"
#include "data/game_data_manager.h"
#include "engine/base/clock.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "flow/scene_flow.h"
#include "profile/tov_hub_leaderboard_layer.h"
#include "returning_player.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr float kFrame = 1.f / 60.f;

enum Screen { kRound, kLeaderboard };
const char* const kScreenNames[] = {"round", "leaderboard over the menu"};

/// A returning player's store with the music off and the game's settings loaded, the director
/// on the window.
std::filesystem::path prepare(const engine::Size& frame) {
    const std::filesystem::path dir = bench::prepareReturningPlayer("screen", frame);
    engine::KeyValueStore::getInstance()->setBoolForKey("background_music_key", false);
    GameDataManager::GetInstance()->loadGameConfigures();
    return dir;
}

/// The case's screen running, a second into it; false (and the case skipped) when it cannot be.
bool openScreen(benchmark::State& state, const bench::BenchWindow& window,
                std::filesystem::path& dir) {
    if (window.renderer() == nullptr) {
        state.SkipWithError(("no renderer: " + std::string(SDL_GetError())).c_str());
        return false;
    }
    dir = prepare(window.outputSize());
    const auto screen = static_cast<Screen>(state.range(0));
    engine::Scene* scene = createScene(screen == kRound ? SceneId::quickGame : SceneId::mainMenu);
    if (scene == nullptr) {
        state.SkipWithError("no scene");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    if (screen == kLeaderboard) {
        scene->addChild(TovHubLeaderboardLayer::create(), 12);  // where the menu opens it
    }
    for (int i = 0; i < 60; ++i) {
        engine::Clock::advance(kFrame);
        director->mainLoop(kFrame);
    }
    return true;
}

bench::Renderer rendererOf(const benchmark::State& state) {
    return state.range(1) == 0 ? bench::Renderer::OpenGl : bench::Renderer::Software;
}

void cases(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{kRound, kLeaderboard}, {0, 1}})
        ->ArgNames({"screen", "sw"})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

void BM_ScreenWindowFrame(benchmark::State& state) {
    bench::BenchWindow window(rendererOf(state), kWindowWidth, kWindowHeight);
    std::filesystem::path dir;
    if (!openScreen(state, window, dir)) {
        return;
    }
    bench::runEngineAgainstRaw(state, window, [] { engine::Clock::advance(kFrame); });
    state.SetLabel(std::string(kScreenNames[state.range(0)]) + ", " + window.description());
    bench::finishReturningPlayer(dir);
}
BENCHMARK(BM_ScreenWindowFrame)->Apply(cases);

}  // namespace
