// Loading the splash's worth of pictures (250) through the texture cache's worker pool, against
// decoding the same files one after another on one thread. The ratio of the two lines is the
// speed-up the pool gives the start-up; the pool's line says how many workers it has. The
// pictures are written to a temporary folder once and removed when the program ends.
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

/// A folder of pictures with soft shapes and some grain, removed with the object.
class PictureFolder {
  public:
    PictureFolder()
        : dir_(std::filesystem::temp_directory_path() /
               ("stackvale-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir_);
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
            const std::string path = (dir_ / ("picture_" + std::to_string(k) + ".png")).string();
            IMG_SavePNG(surface, path.c_str());
            paths_.push_back(path);
        }
        SDL_FreeSurface(surface);
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::vector<std::string>& paths() const { return paths_; }

  private:
    std::filesystem::path dir_;
    std::vector<std::string> paths_;
};

/// Written once per run, at the first benchmark that needs them.
const std::vector<std::string>& picturePaths() {
    static const PictureFolder folder;
    return folder.paths();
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
    state.counters["workers"] = static_cast<double>(cache->getWorkerCount());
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
