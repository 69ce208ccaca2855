// Cost of opening the main menu on a 1080 x 1920 phone: building the scene from the store and its
// first frame drawn, with the pictures already in the texture cache (after the splash's preload, as
// every visit but the first finds them) and with an empty cache (each picture decoded on the spot).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/audio_engine.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "menu/main_menu_scene.h"
#include "returning_player.h"

namespace {

void openMenus(benchmark::State& state, bool warmPictures) {
    const std::filesystem::path dir = bench::prepareReturningPlayer("menu", {1080.f, 1920.f});
    engine::Director* director = engine::Director::getInstance();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The first frame draws, so the labels' text is rendered too.
    engine::HeadlessDriver driver;
    driver.enableRendering(true);
    std::size_t pictures = 0;
    for (auto _ : state) {
        MainMenuScene* menu = MainMenuScene::createScene();
        director->runWithScene(menu);
        driver.step();
        state.PauseTiming();
        pictures = cache->getTextureCount();
        director->reset();
        engine::AudioEngine::getInstance()->reset();
        if (!warmPictures) {
            cache->removeAllTextures();
        }
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    bench::finishReturningPlayer(dir);
}

void BM_MainMenuCreateWarm(benchmark::State& state) {
    openMenus(state, true);
}
BENCHMARK(BM_MainMenuCreateWarm)->Unit(benchmark::kMillisecond);

void BM_MainMenuCreateCold(benchmark::State& state) {
    openMenus(state, false);
}
BENCHMARK(BM_MainMenuCreateCold)->Unit(benchmark::kMillisecond);

}  // namespace
