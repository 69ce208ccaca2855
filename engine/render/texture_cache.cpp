/*
 * Loads pictures from files and hands out textures by path, holding one reference to each cached
 * one. A synchronous request decodes on the spot; an asynchronous one goes to the workers, and its
 * result comes back through finishAsyncLoad, where the callbacks gathered for that path run.
 * Cached pictures can be repacked onto shared atlas pages, their entries then replaced by pieces
 * of a page. Entries leave by key, by folder, when the GPU copies are lost, or least recently
 * asked first when unused ones exceed the budget.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/main_thread_queue.h"
#include "engine/render/atlas_layout.h"
#include "engine/render/picture_decoding.h"
#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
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
    // What the GPU alone held is loaded again when next asked for.
    lostObserverHandle_ = Texture2D::addLostObserver([this] { removeTexturesWithoutPixels(); });
}

TextureCache::~TextureCache() {
    // The order matters: no lost-copies call may reach a half-destroyed cache, and the workers,
    // which were given a reference to it, go before its other members do.
    Texture2D::removeLostObserver(lostObserverHandle_);
    workers_.reset();
    removeAllTextures();
}

std::size_t TextureCache::getWorkerCount() const {
    return workers_->threadCount();
}

std::size_t TextureCache::getDecoderThreadCount() const {
    return workers_->threadCount();
}

// A failure leaves no cache entry: asking again tries the file again and may list the path a
// second time.
void TextureCache::reportMissing(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "stackvale: missing picture \"%s\": %s\n", path.c_str(), reason.c_str());
    missingPaths_.push_back(path);
}

// The cache owns the result; a caller who keeps it must retain it, or trimUnused may take it for
// unused and release it.
Texture2D* TextureCache::addImage(const std::string& path) {
    noteAsked(path);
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

namespace {

constexpr int kAtlasBorder = 2;  // what linear filtering reads beyond a picture's edge

/// Copies `picture` onto `page` with its top-left pixel at (x, y), its edge pixels repeated over
/// the border around it, so filtering at the edge sees what it would see at a texture's edge.
void copyWithBorder(const SDL_Surface* picture, SDL_Surface* page, int x, int y) {
    const auto* source = static_cast<const uint8_t*>(picture->pixels);
    auto* target = static_cast<uint8_t*>(page->pixels);
    // The loop covers the border rows too, each clamped to the first or last picture row. A 10 by
    // 10 picture at (2, 2) fills pixels 0 to 13 both ways, so the page must have two free pixels
    // on each side.
    for (int dy = -kAtlasBorder; dy < picture->h + kAtlasBorder; ++dy) {
        const int sy = std::clamp(dy, 0, picture->h - 1);
        const uint8_t* from = source + static_cast<std::ptrdiff_t>(sy) * picture->pitch;
        uint8_t* to = target + static_cast<std::ptrdiff_t>(y + dy) * page->pitch + x * 4;
        std::memcpy(to, from, static_cast<std::size_t>(picture->w) * 4);
        for (int b = 1; b <= kAtlasBorder; ++b) {
            std::memcpy(to - 4 * b, from, 4);
            std::memcpy(to + 4 * (picture->w - 1 + b), from + 4 * (picture->w - 1), 4);
        }
    }
}

}  // namespace

// For these paths finishAsyncLoad skips prepareTexture, so that the pixels are still there to
// copy; packIntoAtlas lifts the mark again.
void TextureCache::keepPixelsForPacking(const std::vector<std::string>& paths) {
    keptForPacking_.insert(paths.begin(), paths.end());
}

std::size_t TextureCache::packIntoAtlas(const std::vector<std::string>& paths) {
    // The pixels of each picture: the cached copy's, or the file's again where a backend has
    // freed them (the GPU copy cannot be read back cheaply).
    std::vector<RefPtr<Texture2D>> pictures;
    // Both lists keep a slot for a picture that cannot be packed, so index i means the same
    // picture in paths, pictures, sizes and placements.
    std::vector<PictureSize> sizes;
    for (const std::string& path : paths) {
        keptForPacking_.erase(path);
        Texture2D* picture = addImage(path);
        if (picture != nullptr && picture->getAtlas() == nullptr && !picture->hasPixels()) {
            detail::DecodedPicture decoded =
                detail::decodePicture(FileUtils::getInstance()->fullPathForFilename(path));
            // This copy stays out of the cache; pictures holds it until its pixels are on the
            // page.
            picture = decoded.surface != nullptr
                          ? Texture2D::createWithPremultipliedSurface(decoded.surface, path)
                          : nullptr;
        }
        const bool packable = picture != nullptr && picture->getSurface() != nullptr;
        pictures.emplace_back(packable ? picture : nullptr);
        sizes.push_back(packable ? PictureSize{picture->getPixelsWide(), picture->getPixelsHigh()}
                                 : PictureSize{});
    }
    const AtlasLayout layout = layOutAtlas(sizes, kAtlasBorder, atlasMaxSide_);
    std::vector<Texture2D*> pages;
    for (std::size_t p = 0; p < layout.pageWidths.size(); ++p) {
        // Zero-filled: transparent between the pictures.
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(
            0, layout.pageWidths[p], layout.pageHeights[p], 32, SDL_PIXELFORMAT_RGBA32);
        if (page != nullptr) {
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
        }
        pages.push_back(Texture2D::createWithPremultipliedSurface(page, "atlas of " + paths[0]));
    }
    std::size_t packed = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const AtlasPlacement& place = layout.placements[i];
        if (place.page < 0 || pages[static_cast<std::size_t>(place.page)] == nullptr) {
            continue;
        }
        Texture2D* page = pages[static_cast<std::size_t>(place.page)];
        copyWithBorder(pictures[i]->getSurface(), const_cast<SDL_Surface*>(page->getSurface()),
                       place.x, place.y);
        const Rect rect(static_cast<float>(place.x), static_cast<float>(place.y),
                        static_cast<float>(pictures[i]->getPixelsWide()),
                        static_cast<float>(pictures[i]->getPixelsHigh()));
        // Replaces the whole picture's entry. Whoever retained the old texture goes on drawing
        // from it; later requests get the piece of the page.
        addTexture(paths[i], Texture2D::createInAtlas(page, rect, paths[i]));
        ++packed;
    }
    return packed;
}

void TextureCache::addImageAsync(const std::string& path, Completion completion) {
    ++pendingRequests_;
    noteAsked(path);
    if (Texture2D* cached = getTextureForKey(path)) {
        RefPtr<Texture2D> keep(cached);
        // Even a hit answers through the queue that mainLoop runs, not from inside this call; keep
        // holds the texture until then.
        MainThreadQueue::getInstance().post([this, keep, completion = std::move(completion)] {
            --pendingRequests_;
            if (completion) {
                completion(keep.get());
            }
        });
        return;
    }
    // Requests for a path already on its way join its list, so three calls in a row cause one
    // decode and three completions.
    auto [entry, firstRequest] = waiting_.try_emplace(path);
    entry->second.push_back(std::move(completion));
    if (firstRequest) {
        workers_->add({path, FileUtils::getInstance()->fullPathForFilename(path)});
    }
}

// Owns decoded: it becomes the cached texture's surface or is freed. Null means the decoding
// failed, with error saying why.
void TextureCache::finishAsyncLoad(const std::string& path, SDL_Surface* decoded,
                                   const std::string& error) {
    Texture2D* texture = getTextureForKey(path);
    if (texture == nullptr && decoded != nullptr) {
        texture = Texture2D::createWithPremultipliedSurface(decoded, path);
        addTexture(path, texture);
        if (texture != nullptr && keptForPacking_.count(path) == 0) {
            if (RenderBackend* backend = Director::getInstance()->getRenderBackend()) {
                backend->prepareTexture(*texture);
            }
        }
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
        // Taken out of the map before the first one runs: a completion that asks for the same path
        // again may then start a new entry without disturbing this loop.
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
    // Retain before the old entry is released: when the same texture is added again under its key,
    // releasing first could destroy it.
    texture->retain();
    noteAsked(key);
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

// Matches the start of the string, not whole folder names: "ui" also takes "uix/a.png", so end the
// folder with a slash to keep to it. An empty folder matches every key.
void TextureCache::removeTexturesUnder(const std::string& folder) {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        if (entry->first.compare(0, folder.size(), folder) != 0) {
            ++entry;
            continue;
        }
        entry->second->release();
        entry = textures_.erase(entry);
    }
}

// A picture on an atlas page goes when the page has no pixels. Textures still held elsewhere live
// on; the cache merely forgets them, so the next request decodes the file anew.
void TextureCache::removeTexturesWithoutPixels() {
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        if (entry->second->hasPixels()) {
            ++entry;
            continue;
        }
        entry->second->release();
        entry = textures_.erase(entry);
    }
}

void TextureCache::trimUnused() {
    if (unusedBudget_ == kUnlimited) {
        return;
    }
    std::vector<std::pair<uint64_t, const std::string*>> unused;
    std::size_t unusedBytes = 0;
    // A count of 1 means the cache's own reference is the last. Pieces of an atlas are left out,
    // having no pixels of their own to free.
    for (const auto& [path, texture] : textures_) {
        // A picture made at run time (no file) stays: nothing could load it again.
        if (texture->getReferenceCount() == 1 && texture->getAtlas() == nullptr &&
            !texture->getPath().empty()) {
            unusedBytes += static_cast<std::size_t>(texture->getPixelsWide()) *
                           static_cast<std::size_t>(texture->getPixelsHigh()) * 4;
            const auto asked = lastAsked_.find(path);
            unused.emplace_back(asked == lastAsked_.end() ? 0 : asked->second, &path);
        }
    }
    if (unusedBytes <= unusedBudget_) {
        return;
    }
    std::sort(unused.begin(), unused.end());
    // Oldest request first, a path with no record counting as 0. With a budget of 2 MiB and three
    // unused 512 by 512 pictures of 1 MiB each, the one asked for longest ago goes and the loop
    // stops.
    for (const auto& [asked, path] : unused) {
        if (unusedBytes <= unusedBudget_) {
            break;
        }
        const std::string key = *path;  // the entry holding the string goes
        const Texture2D* texture = textures_.at(key);
        unusedBytes -= static_cast<std::size_t>(texture->getPixelsWide()) *
                       static_cast<std::size_t>(texture->getPixelsHigh()) * 4;
        removeTextureForKey(key);
        lastAsked_.erase(key);
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

}  // namespace engine
