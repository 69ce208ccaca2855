// Pictures by path, loaded once and shared. addImage decodes at once; addImageAsync decodes on a
// pool of worker threads and completes on the main thread (through the main-thread queue the
// director runs each frame), exactly once per request: for repeated paths, for paths already
// cached, and with nullptr for pictures that cannot be loaded.
//
// A budget may bound the pictures kept that no one shows (a window's, whose GPU memory is the
// process's own on a software rasteriser): trimUnused, once a frame, lets the longest unasked go
// beyond it, and the next ask loads them again.
//
// A picture that cannot be loaded is never a silent blank: it is written to stderr and kept in
// getMissingPaths(), which tests assert empty.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/texture_2d.h"

namespace engine {

class TextureCache {
  public:
    /// Receives the texture, or nullptr when the picture could not be loaded.
    using Completion = std::function<void(Texture2D* texture)>;

    /// The process-wide cache; its decoder threads start with it.
    static TextureCache* getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The cached texture of `path`, decoding it now if needed; nullptr (reported) when missing.
    Texture2D* addImage(const std::string& path);
    /// Calls `completion` on the main thread in a later frame with the texture of `path`, or with
    /// nullptr (reported) when it cannot be loaded.
    void addImageAsync(const std::string& path, Completion completion);
    /// Packs the pictures at `paths` (loading those not cached yet) into shared textures, so
    /// that sprites showing any of them are drawn in one batch: each path then stands for a
    /// texture in an atlas. Pictures already in an atlas, missing or too large are left as they
    /// are. Nodes showing the pictures already keep their own copies. Returns how many were packed.
    std::size_t packIntoAtlas(const std::vector<std::string>& paths);
    /// The pictures at `paths` are to be packed: when their asynchronous loads complete they keep
    /// their pixels instead of going straight to the GPU, so packing them decodes nothing again.
    /// Packing them ends the wait.
    void keepPixelsForPacking(const std::vector<std::string>& paths);
    /// The largest side of an atlas page in pixels (4,096 unless a renderer takes less).
    void setAtlasMaxSide(int pixels) { atlasMaxSide_ = pixels > 0 ? pixels : atlasMaxSide_; }
    int getAtlasMaxSide() const { return atlasMaxSide_; }
    /// Keeps an existing texture under `key` (e.g. a picture drawn at run time).
    void addTexture(const std::string& key, Texture2D* texture);
    /// The cached texture of `path`, or nullptr; never loads.
    Texture2D* getTextureForKey(const std::string& path) const;
    /// Forgets one texture; nodes still showing it keep it alive.
    void removeTextureForKey(const std::string& path);
    /// Forgets every texture whose path starts with `folder` (the pictures of a screen that is
    /// left); nodes still showing one keep it alive.
    void removeTexturesUnder(const std::string& folder);
    /// Forgets the textures whose pixels were freed after upload, for when their renderer goes
    /// (done on its own when told that the GPU copies are lost): the next ask loads the picture
    /// afresh, and packing a forgotten atlas's pictures packs them again.
    void removeTexturesWithoutPixels();
    /// Forgets every texture; nodes still showing one keep it alive.
    void removeAllTextures();
    /// Textures cached now.
    std::size_t getTextureCount() const { return textures_.size(); }

    /// No bound on the pictures kept unshown: the default.
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
    /// The bytes of pixels (4 a pixel) the cache may keep of pictures it alone holds.
    void setUnusedBudget(std::size_t bytes) { unusedBudget_ = bytes; }
    std::size_t getUnusedBudget() const { return unusedBudget_; }
    /// Forgets the pictures only the cache holds, longest unasked first, until those left fit the
    /// budget; pictures in an atlas (whose atlas is shared) and those made at run time stay. Call
    /// between frames, when no one holds a texture unretained.
    void trimUnused();

    /// Decoder threads in the pool.
    std::size_t getWorkerCount() const;
    /// Threads that decode asynchronous loads: as many as the machine has cores, 2 to 4.
    std::size_t getDecoderThreadCount() const;
    /// Asynchronous requests whose completion has not run yet.
    std::size_t getPendingAsyncCount() const { return pendingRequests_; }
    /// Every path asked for that could not be loaded (missing or unreadable), in order.
    const std::vector<std::string>& getMissingPaths() const { return missingPaths_; }
    /// Empties the missing list (test fixtures do, between tests).
    void clearMissingPaths() { missingPaths_.clear(); }

  private:
    TextureCache();
    struct Workers;
    int lostObserverHandle_ = 0;
    void reportMissing(const std::string& path, const std::string& reason);
    void finishAsyncLoad(const std::string& path, SDL_Surface* decoded, const std::string& error);
    void noteAsked(const std::string& path) { lastAsked_[path] = ++askCount_; }

    std::unordered_map<std::string, Texture2D*> textures_;
    /// Completions waiting for a decode in flight, by path.
    std::unordered_map<std::string, std::vector<Completion>> waiting_;
    /// When each path was last asked for or added, in asks counted.
    std::unordered_map<std::string, uint64_t> lastAsked_;
    uint64_t askCount_ = 0;
    std::size_t unusedBudget_ = kUnlimited;
    std::size_t pendingRequests_ = 0;
    std::unordered_set<std::string> keptForPacking_;
    int atlasMaxSide_ = 4096;  // a larger page would hold 64 MiB and more
    std::vector<std::string> missingPaths_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace engine
