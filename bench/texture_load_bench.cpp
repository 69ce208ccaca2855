// Loading the splash's worth of pictures (250) through the texture cache's worker pool, against
// decoding the same files one after another on one thread. The ratio of the two lines is the
// speed-up the pool gives the start-up.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/main_thread_queue.h"
#include "engine/base/ref.h"
#include "engine/render/texture_cache.h"

namespace {

constexpr int kPictures = 250;
constexpr int kSide = 256;

/// Pictures with soft shapes and some grain, written once per run.
const std::vector<std::string>& picturePaths() {
    static const std::vector<std::string> paths = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("stackvale-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::vector<std::string> result;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        uint32_t noise = 12345;
        for (int k = 0; k < kPictures; ++k) {
            auto* pixels = static_cast<uint8_t*>(surface->pixels);
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    noise = noise * 1664525u + 1013904223u;
                    uint8_t* p = pixels + y * surface->pitch + x * 4;
                    const int dx = x - kSide / 2;
                    const int dy = y - kSide / 2;
                    p[0] = static_cast<uint8_t>(x + k);
                    p[1] = static_cast<uint8_t>(y * 2 + (noise >> 29));
                    p[2] = static_cast<uint8_t>(k * 7);
                    p[3] = dx * dx + dy * dy < (kSide / 2) * (kSide / 2) ? 255 : 0;
                }
            }
            const std::string path = (dir / ("picture_" + std::to_string(k) + ".png")).string();
            IMG_SavePNG(surface, path.c_str());
            result.push_back(path);
        }
        SDL_FreeSurface(surface);
        return result;
    }();
    return paths;
}

void BM_AsyncLoadThroughWorkerPool(benchmark::State& state) {
    const auto& paths = picturePaths();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (auto _ : state) {
        cache->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        int done = 0;
        for (const std::string& path : paths) {
            cache->addImageAsync(path, [&done](engine::Texture2D*) { ++done; });
        }
        while (done < kPictures) {
            if (engine::MainThreadQueue::getInstance().runPending() == 0) {
                std::this_thread::yield();
            }
        }
    }
    cache->removeAllTextures();
}
BENCHMARK(BM_AsyncLoadThroughWorkerPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SequentialLoadOnOneThread(benchmark::State& state) {
    const auto& paths = picturePaths();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (auto _ : state) {
        cache->removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(cache->addImage(path));
        }
    }
    cache->removeAllTextures();
}
BENCHMARK(BM_SequentialLoadOnOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
