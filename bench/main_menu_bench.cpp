// Cost of opening the main menu on a 1080 x 1920 phone: building the scene from the store and its
// first frame drawn, with the pictures already in the texture cache (after the splash's preload, as
// every visit but the first finds them) and with an empty cache (each picture decoded on the spot).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/content_scale.h"
#include "app/game_scenes.h"
#include "catalogue/catalogue.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "menu/main_menu_scene.h"

namespace {

/// A returning player's store in a fresh writable directory, on a 1080 x 1920 screen.
std::filesystem::path prepare() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("stackvale-menu-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(STACKVALE_ASSET_DIR);
    files->setWritablePath(dir.string() + "/");
    engine::Clock::setManual(1'700'000'000.0);
    engine::KeyValueStore::getInstance()->setBoolForKey("first_play_key", false);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize({1080.f, 1920.f});
    director->setDesignResolutionSize(designSize.width, designSize.height);
    director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
    registerGameScenes();
    return dir;
}

void openMenus(benchmark::State& state, bool warmPictures) {
    const std::filesystem::path dir = prepare();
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
    cache->removeAllTextures();
    std::filesystem::remove_all(dir);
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
