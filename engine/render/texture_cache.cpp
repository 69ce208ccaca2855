#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <utility>

#include "engine/base/main_thread_queue.h"
#include "engine/render/picture_decoding.h"
#include "engine/storage/file_utils.h"

namespace engine {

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
    return workers_->threadCount();
}

std::size_t TextureCache::getDecoderThreadCount() const {
    return workers_->threadCount();
}

void TextureCache::reportMissing(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "stackvale: missing picture \"%s\": %s\n", path.c_str(), reason.c_str());
    missingPaths_.push_back(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    detail::DecodedPicture decoded =
        detail::decodePicture(FileUtils::getInstance()->fullPathForFilename(path));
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
