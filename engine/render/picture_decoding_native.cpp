// Native builds: a fixed pool of decoder threads fed from one queue.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/main_thread_queue.h"
#include "engine/render/picture_decoding.h"

namespace engine {

struct TextureCache::Workers::Impl {
    explicit Impl(TextureCache& cache) {
        // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives
        // two threads.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < count; ++i) {
            threads.emplace_back([this, &cache] {
                run(cache);
                // SDL keeps per-thread error text that only its own threads free by themselves.
                SDL_TLSCleanup();
            });
        }
    }

    // Jobs not yet started are dropped, each with a forgetAnswer to balance the expectAnswer made
    // in add. A job already being decoded runs to its end and posts its answer before join
    // returns.
    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the lock, so a worker cannot miss it between testing the wait condition
            // and going to sleep.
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
        // Counted before the job is queued, since a worker could otherwise post the answer before
        // it is expected.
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
            // Decoding runs outside the lock, so other workers can take jobs meanwhile.
            detail::DecodedPicture decoded = detail::decodePicture(job.fullPath);
            // The surface travels to the main thread, which alone touches textures and nodes.
            auto owner = std::make_shared<detail::SurfaceOwner>(decoded.surface);
            MainThreadQueue::getInstance().postAnswer(
                [&cache, path = job.path, owner, error = decoded.error] {
                    // take() hands the surface over and leaves the owner empty; if this callback
                    // is destroyed without running, the owner frees the surface instead.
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

TextureCache::Workers::Workers(TextureCache& cache) : impl(std::make_unique<Impl>(cache)) {}

TextureCache::Workers::~Workers() = default;

void TextureCache::Workers::add(Job job) {
    impl->add(std::move(job));
}

std::size_t TextureCache::Workers::threadCount() const {
    return impl->threads.size();
}

}  // namespace engine
