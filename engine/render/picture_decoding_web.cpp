// The browser build: pictures not in the page's preloaded package are downloaded when first
// asked for, from the page's assets/ folder, kept in the in-memory file system (so a later
// synchronous load finds them) and decoded between frames. A splash that loads every picture
// asynchronously therefore shows the real download and decode on its progress bar.
#include <emscripten/fetch.h>

#include <sys/stat.h>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>

#include "engine/base/main_thread_queue.h"
#include "engine/net/fetch_abort.h"
#include "engine/render/picture_decoding.h"
#include "engine/storage/file_utils.h"

namespace engine {
namespace {

/// The page's folder of pictures, relative to the page, mirroring the asset root.
constexpr const char* kAssetUrlFolder = "assets/";
/// Downloads handed to the browser at once. It opens only about six connections to one server,
/// but with more waiting in its own queue the next starts without a round trip through a frame.
constexpr std::size_t kDownloadsInFlight = 32;

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

struct TextureCache::Workers::Impl {
    struct Download {
        Impl* impl;
        Job job;
    };

    explicit Impl(TextureCache& c) : cache(c), alive(std::make_shared<bool>(true)) {}
    ~Impl() {
        *alive = false;
        MainThreadQueue& queue = MainThreadQueue::getInstance();
        for (std::size_t dropped = waiting.size() + inFlight.size(); dropped > 0; --dropped) {
            queue.forgetAnswer();
        }
        for (emscripten_fetch_t* fetch : inFlight) {
            delete static_cast<Download*>(fetch->userData);
            fetch->userData = nullptr;
            detail::abortAndCloseFetch(fetch);
        }
    }

    void add(Job job) {
        MainThreadQueue::getInstance().expectAnswer();
        const std::string root = FileUtils::getInstance()->getAssetRoot();
        const bool underRoot = !root.empty() && job.fullPath.compare(0, root.size(), root) == 0;
        if (fileExists(job.fullPath) || !underRoot) {
            decodeLater(std::move(job));
            return;
        }
        waiting.push_back(std::move(job));
        startDownloads();
    }

    /// Decodes in a later frame, as the threads' results arrive natively.
    void decodeLater(Job job) {
        MainThreadQueue::getInstance().post([this, alive = alive, job = std::move(job)] {
            if (*alive) {
                decodeAndFinish(job, std::string());
            } else {
                MainThreadQueue::getInstance().forgetAnswer();
            }
        });
    }

    void decodeAndFinish(const Job& job, const std::string& downloadError) {
        detail::DecodedPicture decoded;
        if (downloadError.empty()) {
            decoded = detail::decodePicture(job.fullPath);
        } else {
            decoded.error = downloadError;
        }
        auto owner = std::make_shared<detail::SurfaceOwner>(decoded.surface);
        TextureCache* target = &cache;
        MainThreadQueue::getInstance().postAnswer(
            [target, alive = alive, path = job.path, owner, error = decoded.error] {
                if (*alive) {
                    target->finishAsyncLoad(path, owner->take(), error);
                }
            });
    }

    void startDownloads() {
        while (inFlight.size() < kDownloadsInFlight && !waiting.empty()) {
            Job job = std::move(waiting.front());
            waiting.pop_front();
            const std::string root = FileUtils::getInstance()->getAssetRoot();
            std::string relative = job.fullPath.substr(root.size());
            while (!relative.empty() && relative.front() == '/') {
                relative.erase(0, 1);
            }
            const std::string url = kAssetUrlFolder + relative;
            emscripten_fetch_attr_t attr;
            emscripten_fetch_attr_init(&attr);
            std::snprintf(attr.requestMethod, sizeof(attr.requestMethod), "GET");
            attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
            attr.userData = new Download{this, std::move(job)};
            attr.onsuccess = &Impl::downloaded;
            attr.onerror = &Impl::downloaded;
            if (emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str())) {
                inFlight.push_back(fetch);
            }
        }
    }

    static void downloaded(emscripten_fetch_t* fetch) {
        std::unique_ptr<Download> download(static_cast<Download*>(fetch->userData));
        if (!download) {
            return;  // the cache is going away
        }
        Impl* impl = download->impl;
        for (auto it = impl->inFlight.begin(); it != impl->inFlight.end(); ++it) {
            if (*it == fetch) {
                impl->inFlight.erase(it);
                break;
            }
        }
        std::string error;
        if (fetch->status != 200) {
            error = "download failed with status " + std::to_string(fetch->status);
        } else {
            std::error_code ec;
            std::filesystem::create_directories(
                std::filesystem::path(download->job.fullPath).parent_path(), ec);
            // The in-memory asset folder needs no atomic write: nothing of it outlives the page.
            FILE* file = std::fopen(download->job.fullPath.c_str(), "wb");
            const bool kept = file != nullptr &&
                              std::fwrite(fetch->data, 1, fetch->numBytes, file) == fetch->numBytes;
            if (file == nullptr || std::fclose(file) != 0 || !kept) {
                error = "cannot keep the downloaded picture";
            }
        }
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
        impl->decodeAndFinish(download->job, error);
        impl->startDownloads();
    }

    TextureCache& cache;
    std::shared_ptr<bool> alive;
    std::deque<Job> waiting;
    std::vector<emscripten_fetch_t*> inFlight;
};

TextureCache::Workers::Workers(TextureCache& cache) : impl(std::make_unique<Impl>(cache)) {}

TextureCache::Workers::~Workers() = default;

void TextureCache::Workers::add(Job job) {
    impl->add(std::move(job));
}

std::size_t TextureCache::Workers::threadCount() const {
    return 0;
}

}  // namespace engine
