// What the round benchmarks share: a headless game on a fresh save folder with the generated
// assets, a fixed random seed and a manual clock, launched as the program launches it, whose
// frames of 1/60 s are timed one by one. Its pictures are preloaded as the splash does and the
// desktop advert network answers as in the program.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_launch.h"
#include "app/preload_list.h"
#include "data/game_data_manager.h"
#include "desktop/ads_standin/desktop_ad_network.h"
#include "engine/base/clock.h"
#include "engine/base/random_seed.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"

namespace bench {

inline double meanOf(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

class HeadlessRoundRun {
  public:
    /// A fresh save folder `folder` under the temporary directory, and the game launched headless
    /// on a 540 x 960 screen with its store loaded.
    explicit HeadlessRoundRun(const std::string& folder)
        : save_(std::filesystem::temp_directory_path() / folder) {
        std::filesystem::remove_all(save_);
        std::filesystem::create_directories(save_);
        engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
        engine::FileUtils::getInstance()->setWritablePath(save_.string());
        engine::setFixedRandomSeed(1);
        engine::Clock::setManual(engine::Clock::now());
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({540.f, 960.f});
        director->setRenderBackend(&backend_);
        prepareGameLaunch();
        GameDataManager::GetInstance()->loadGameConfigures();
        // As after the splash: every picture in memory, so what a round adds is its own.
        for (const std::string& picture : texturePreloadList()) {
            engine::TextureCache::getInstance()->addImage(picture);
        }
        // As in the desktop program: videos to continue with, and the offers they bring.
        engine::JavaStaticCaller::install(&adverts_);
    }
    ~HeadlessRoundRun() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setRenderBackend(nullptr);
        engine::JavaStaticCaller::install(nullptr);
        std::filesystem::remove_all(save_);
    }
    HeadlessRoundRun(const HeadlessRoundRun&) = delete;
    HeadlessRoundRun& operator=(const HeadlessRoundRun&) = delete;

    /// Runs one frame (update, physics and the draw into the headless queue); its microseconds.
    double timedFrame() {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMicros();
        const float dt = 1.f / 60.f;
        engine::Clock::advance(dt);
        engine::Director::getInstance()->mainLoop(dt);
        lastFrameCpuMicros_ = threadCpuMicros() - cpuStart;
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    }
    /// The processor time the last timed frame took on this thread: unlike its wall time, it
    /// leaves out waiting (for a disk, or for a processor on a busy machine).
    double lastFrameCpuMicros() const { return lastFrameCpuMicros_; }

  private:
    static double threadCpuMicros() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    }

    double lastFrameCpuMicros_ = 0.0;
    std::filesystem::path save_;
    engine::HeadlessRenderBackend backend_;
    DesktopAdNetwork adverts_{1.0};
};

}  // namespace bench
