// The city map at lands of 5, 20, 50 and 100 (64 to 10,609 tiles), a building on every third
// slot, on a 1080 x 1920 phone: creating the scene with the pictures cached, a frame's update and
// draw at the smallest and the largest zoom (only the tiles on screen are drawn, so the largest
// zoom should cost the same on every land), and finding the cell under a tap. Headless frames
// draw into the engine's queue; the window cases (lands up to 256) draw both zoom ends on SDL's
// OpenGL and software renderers against the very same triangles handed straight to
// SDL_RenderGeometry batch by batch, each call with only its own vertices, the two drawn in turns
// (median frames in median_ms and raw_median_ms, their ratio in engine_over_raw).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/city_map_bench
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_window.h"
#include "catalogue/catalogue.h"
#include "city/city_map_container.h"
#include "city/city_map_scene.h"
#include "data/game_data_manager.h"
#include "engine/base/ref.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "returning_player.h"

namespace {

/// A returning player's store with a land of `mapSize` and a building on every third slot, in a
/// fresh writable directory, on a 1080 x 1920 screen.
std::filesystem::path prepare(int mapSize, const engine::Size& frame = {1080.f, 1920.f}) {
    const std::filesystem::path dir = bench::prepareReturningPlayer("city", frame);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey("background_music_key", false);
    store->setIntegerForKey("map_size_key", mapSize);
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadGameConfigures();
    data->pendingBuilding = Building{};
    data->loadBuildings();  // makes the table

    sqlite3* db = nullptr;
    sqlite3_open((dir / "stackvale.db").c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_buildings (towerId,row,col,floors,population) VALUES "
                       "(?,?,?,10,100)",
                       -1, &insert, nullptr);
    for (int slot = 0; slot < mapSize * mapSize; slot += 3) {
        sqlite3_bind_int(insert, 1, slot % kTowerCount);
        sqlite3_bind_int(insert, 2, slot / mapSize);
        sqlite3_bind_int(insert, 3, slot % mapSize);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return dir;
}

void BM_CityCreate(benchmark::State& state) {
    const auto dir = prepare(static_cast<int>(state.range(0)));
    engine::AutoreleasePool& pool = engine::AutoreleasePool::getInstance();
    CityMapScene::createScene();  // the pictures into the cache
    pool.drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CityMapScene::createScene());
        state.PauseTiming();
        pool.drain();  // nobody keeps the scene: it goes, as a frame's end lets it go
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>((state.range(0) + 3) * (state.range(0) + 3));
    bench::finishReturningPlayer(dir);
}
BENCHMARK(BM_CityCreate)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

/// A frame of the city at `zoom` (0: the smallest), centred on the land.
void cityFrames(benchmark::State& state, float zoom) {
    const auto dir = prepare(static_cast<int>(state.range(0)));
    engine::HeadlessDriver driver;
    driver.enableRendering(true);
    CityMapScene* city = CityMapScene::createScene();
    engine::Director::getInstance()->runWithScene(city);
    if (zoom > 0.f) {
        city->mapContainer->setScale(zoom);
    }
    driver.step();
    for (auto _ : state) {
        driver.step();
    }
    const engine::RenderQueue& queue = engine::Director::getInstance()->getLastRenderQueue();
    // The map's quads are kept by reference: counted with the queue's own.
    state.counters["triangles"] = static_cast<double>(queue.flattened().indices().size() / 3);
    driver.enableRendering(false);
    bench::finishReturningPlayer(dir);
}

void BM_CityFrameMinZoom(benchmark::State& state) {
    cityFrames(state, 0.f);
}
BENCHMARK(BM_CityFrameMinZoom)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CityFrameMaxZoom(benchmark::State& state) {
    cityFrames(state, CityGrid::kMaximumZoom);
}
BENCHMARK(BM_CityFrameMaxZoom)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CityTapLookup(benchmark::State& state) {
    const auto dir = prepare(static_cast<int>(state.range(0)));
    CityMapScene* city = CityMapScene::createScene();
    engine::Director::getInstance()->runWithScene(city);
    const engine::Size visible = city->layout.visibleSize;
    int found = 0;
    int k = 0;
    for (auto _ : state) {
        // Points spread over the screen, most of them on the land.
        const engine::Vec2 tap(
            city->layout.visibleOrigin.x + static_cast<float>(k * 37 % 997) / 997.f * visible.width,
            city->layout.visibleOrigin.y +
                static_cast<float>(k * 53 % 991) / 991.f * visible.height);
        found += city->cellAtWorld(tap).has_value() ? 1 : 0;
        ++k;
    }
    benchmark::DoNotOptimize(found);
    bench::finishReturningPlayer(dir);
}
BENCHMARK(BM_CityTapLookup)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kNanosecond);

// --- both zoom ends in a window -------------------------------------------------------------

/// Arguments of the window cases: land size, zoom end (0 smallest, 1 largest), renderer (0
/// OpenGL, 1 software).
void windowCases(benchmark::internal::Benchmark* b) {
    for (int renderer : {0, 1}) {
        for (int zoom : {0, 1}) {
            for (int mapSize : {5, 20, 50, 100, 256}) {
                b->Args({mapSize, zoom, renderer});
            }
        }
    }
    b->ArgNames({"map", "zoom", "sw"})->UseRealTime()->Unit(benchmark::kMillisecond);
}

/// The city of the case's land in the case's window, at the case's zoom end; nullptr (and the
/// case skipped) without a renderer.
CityMapScene* openCity(benchmark::State& state, const bench::BenchWindow& window,
                       std::filesystem::path& dir) {
    if (window.renderer() == nullptr) {
        state.SkipWithError(("no renderer: " + std::string(SDL_GetError())).c_str());
        return nullptr;
    }
    dir = prepare(static_cast<int>(state.range(0)), window.outputSize());
    CityMapScene* city = CityMapScene::createScene();
    engine::Director::getInstance()->runWithScene(city);
    if (state.range(1) == 1) {
        city->mapContainer->setScale(CityGrid::kMaximumZoom);
    }
    return city;
}

bench::Renderer rendererOf(const benchmark::State& state) {
    return state.range(2) == 0 ? bench::Renderer::OpenGl : bench::Renderer::Software;
}

/// The engine's frame against the fair baseline: the very triangles of the same frame in its
/// batches, each call given only its own batch's vertices, straight to SDL_RenderGeometry.
void BM_CityWindowFrame(benchmark::State& state) {
    const bench::WindowSize size = bench::windowSizeFromEnvironment({540, 960});
    bench::BenchWindow window(rendererOf(state), size.width, size.height);
    std::filesystem::path dir;
    if (openCity(state, window, dir) == nullptr) {
        return;
    }
    bench::runEngineAgainstRaw(state, window, nullptr);
    state.SetLabel(window.description());
    bench::finishReturningPlayer(dir);
}
BENCHMARK(BM_CityWindowFrame)->Apply(windowCases);

}  // namespace
