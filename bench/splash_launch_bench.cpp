// The launch as a player waits for it, run headless: from GameApp's launch to the first frame of
// the main menu, with the generated pictures, the desktop advert network and the service left
// offline; then the same launch on to the end of the first round, played by the desktop bot.
// Next, the splash's preload alone: its 254 pictures through the texture cache's decoder pool
// against decoding them one by one on one thread; the ratio of the two is the pool's speed-up.
// Counters: the picture memory the preload holds and the process's peak resident memory (run a
// benchmark alone, --benchmark_filter, for a peak of its own).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "app/preload_list.h"
#include "app/splash_scene.h"
#include "desktop/ads_standin/desktop_ad_network.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/random_seed.h"
#include "engine/base/ref.h"
#include "engine/jni/java_static_caller.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "stacking/round_log.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60.f;
// Headless frames spin while the decoder threads work, so the splash alone takes thousands.
constexpr long long kMostFrames = 60LL * 60 * 60 * 4;

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double preloadedPictureMiB() {
    double bytes = 0.0;
    for (const std::string& path : texturePreloadList()) {
        if (engine::Texture2D* texture =
                engine::TextureCache::getInstance()->getTextureForKey(path)) {
            bytes += 4.0 * texture->getPixelsWide() * texture->getPixelsHigh();
        }
    }
    return bytes / (1024.0 * 1024.0);
}

/// A first start: fresh save folder, nothing cached, a 540 × 960 screen drawn into a queue.
class HeadlessLaunch {
  public:
    HeadlessLaunch() {
        engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
        fs::remove_all(save_);
        fs::create_directories(save_);
        engine::FileUtils::getInstance()->setWritablePath(save_.string());
        engine::KeyValueStore::getInstance()->reload();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::JavaStaticCaller::install(&network_);
        engine::Clock::setManual(engine::Clock::now());
        director_->setFrameSize({540.f, 960.f});
        director_->setRenderBackend(&backend_);
    }
    ~HeadlessLaunch() {
        director_->reset();
        director_->setRenderBackend(nullptr);
        engine::JavaStaticCaller::install(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        fs::remove_all(save_);
    }
    HeadlessLaunch(const HeadlessLaunch&) = delete;
    HeadlessLaunch& operator=(const HeadlessLaunch&) = delete;

    bool launch() { return app_.applicationDidFinishLaunching(); }
    void frame() {
        engine::Clock::advance(kFrame);
        director_->mainLoop(kFrame);
        ++frames_;
    }
    bool onSplash() const {
        return dynamic_cast<SplashScene*>(director_->getRunningScene()) != nullptr;
    }
    long long frames() const { return frames_; }

  private:
    const fs::path save_ = fs::temp_directory_path() / "stackvale-launch-bench";
    engine::Director* director_ = engine::Director::getInstance();
    engine::HeadlessRenderBackend backend_;
    DesktopAdNetwork network_{1.0};
    GameApp app_;
    long long frames_ = 0;
};

void BM_LaunchToMenu(benchmark::State& state) {
    long long frames = 0;
    double pictures = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            HeadlessLaunch game;
            state.ResumeTiming();
            game.launch();
            while (game.onSplash() && game.frames() < kMostFrames) {
                game.frame();
            }
            state.PauseTiming();
            frames = game.frames();
            pictures = preloadedPictureMiB();
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["preloaded_picture_MiB"] = pictures;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchToFinishedRound(benchmark::State& state) {
    engine::setFixedRandomSeed(1);
    for (auto _ : state) {
        HeadlessLaunch game;
        game.launch();
        // Aims up to 60 % of a floor off, so the tower falls within a few minutes.
        AutoplayPlan plan;
        plan.aim = AutoplayPlan::Aim::random;
        plan.aimShare = 0.6;
        AutoplayBot bot(plan, 7);
        bool finished = false;
        while (!finished && game.frames() < kMostFrames) {
            game.frame();
            bot.frame();
            finished = RoundLog::previous().leftForMenu;
        }
        if (!finished) {
            state.SkipWithError("the bot did not finish a round");
        }
        state.counters["frames"] = static_cast<double>(game.frames());
    }
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}
BENCHMARK(BM_LaunchToFinishedRound)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreloadThroughDecoderPool(benchmark::State& state) {
    engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const auto& paths = texturePreloadList();
    for (auto _ : state) {
        cache->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        std::size_t done = 0;
        for (const std::string& path : paths) {
            cache->addImageAsync(path, [&done](engine::Texture2D*) { ++done; });
        }
        while (done < paths.size()) {
            if (engine::MainThreadQueue::getInstance().runPending() == 0) {
                std::this_thread::yield();
            }
        }
    }
    state.counters["decoder_threads"] = static_cast<double>(cache->getDecoderThreadCount());
    state.counters["preloaded_picture_MiB"] = preloadedPictureMiB();
    cache->removeAllTextures();
}
BENCHMARK(BM_PreloadThroughDecoderPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreloadOneByOneOnOneThread(benchmark::State& state) {
    engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (auto _ : state) {
        cache->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        for (const std::string& path : texturePreloadList()) {
            benchmark::DoNotOptimize(cache->addImage(path));
        }
    }
    cache->removeAllTextures();
}
BENCHMARK(BM_PreloadOneByOneOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
