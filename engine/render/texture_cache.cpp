#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/main_thread_queue.h"
#include "engine/storage/file_utils.h"

namespace engine {
namespace {

struct Decoded {
    SDL_Surface* surface = nullptr;
    std::string error;
};

/// Frees a decoded picture that never reached the main thread (the program ended first).
struct SurfaceOwner {
    SDL_Surface* surface;
    explicit SurfaceOwner(SDL_Surface* s) : surface(s) {}
    ~SurfaceOwner() { SDL_FreeSurface(surface); }
    SurfaceOwner(const SurfaceOwner&) = delete;
    SurfaceOwner& operator=(const SurfaceOwner&) = delete;
    SDL_Surface* take() { return std::exchange(surface, nullptr); }
};

Decoded decodePicture(const std::string& fullPath) {
    Decoded result;
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (loaded == nullptr) {
        result.error = IMG_GetError();
        return result;
    }
    result.surface = convertToPremultipliedRgba(loaded);
    SDL_FreeSurface(loaded);
    if (result.surface == nullptr) {
        result.error = SDL_GetError();
    }
    return result;
}

}  // namespace

/// A fixed pool of decoder threads fed from one queue.
struct TextureCache::Workers {
    struct Job {
        std::string path;
        std::string fullPath;
    };

    explicit Workers(TextureCache& cache) {
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < count; ++i) {
            threads.emplace_back([this, &cache] {
                run(cache);
                // SDL keeps per-thread error text that only its own threads free by themselves.
                SDL_TLSCleanup();
            });
        }
    }

    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            for (std::size_t dropped = jobs.size(); dropped > 0; --dropped) {
                MainThreadQueue::getInstance().forgetAnswer();
            }
            jobs.clear();
        }
        wake.notify_all();
        for (auto& thread : threads) {
            thread.join();
        }
    }

    void add(Job job) {
        MainThreadQueue::getInstance().expectAnswer();
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void run(TextureCache& cache) {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Decoded decoded = decodePicture(job.fullPath);
            // The surface travels to the main thread, which alone touches textures and nodes.
            auto owner = std::make_shared<SurfaceOwner>(decoded.surface);
            MainThreadQueue::getInstance().postAnswer(
                [&cache, path = job.path, owner, error = decoded.error] {
                    cache.finishAsyncLoad(path, owner->take(), error);
                });
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() {
    // The queue must outlive the workers that post to it, and the PNG decoder must be set up
    // before several threads race to do it.
    MainThreadQueue::getInstance();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    workers_ = std::make_unique<Workers>(*this);
}

TextureCache::~TextureCache() {
    workers_.reset();
    removeAllTextures();
}

std::size_t TextureCache::getWorkerCount() const {
    return workers_->threads.size();
}

std::size_t TextureCache::getDecoderThreadCount() const {
    return workers_->threads.size();
}

void TextureCache::reportMissing(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "stackvale: missing picture \"%s\": %s\n", path.c_str(), reason.c_str());
    missingPaths_.push_back(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    Decoded decoded = decodePicture(FileUtils::getInstance()->fullPathForFilename(path));
    if (decoded.surface == nullptr) {
        reportMissing(path, decoded.error);
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPremultipliedSurface(decoded.surface, path);
    addTexture(path, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Completion completion) {
    ++pendingRequests_;
    if (Texture2D* cached = getTextureForKey(path)) {
        RefPtr<Texture2D> keep(cached);
        MainThreadQueue::getInstance().post([this, keep, completion = std::move(completion)] {
            --pendingRequests_;
            if (completion) {
                completion(keep.get());
            }
        });
        return;
    }
    auto [entry, firstRequest] = waiting_.try_emplace(path);
    entry->second.push_back(std::move(completion));
    if (firstRequest) {
        workers_->add({path, FileUtils::getInstance()->fullPathForFilename(path)});
    }
}

void TextureCache::finishAsyncLoad(const std::string& path, SDL_Surface* decoded,
                                   const std::string& error) {
    Texture2D* texture = getTextureForKey(path);
    if (texture == nullptr && decoded != nullptr) {
        texture = Texture2D::createWithPremultipliedSurface(decoded, path);
        addTexture(path, texture);
    } else {
        // Loaded synchronously meanwhile, or not at all.
        SDL_FreeSurface(decoded);
        if (texture == nullptr) {
            reportMissing(path, error);
        }
    }
    RefPtr<Texture2D> keep(texture);  // a completion may empty the cache
    std::vector<Completion> completions;
    if (auto entry = waiting_.find(path); entry != waiting_.end()) {
        completions.swap(entry->second);
        waiting_.erase(entry);
    }
    for (auto& completion : completions) {
        --pendingRequests_;
        if (completion) {
            completion(texture);
        }
    }
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    texture->retain();
    auto [entry, inserted] = textures_.try_emplace(key, texture);
    if (!inserted) {
        entry->second->release();
        entry->second = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto entry = textures_.find(path);
    return entry == textures_.end() ? nullptr : entry->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (auto entry = textures_.find(path); entry != textures_.end()) {
        entry->second->release();
        textures_.erase(entry);
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

}  // namespace engine
