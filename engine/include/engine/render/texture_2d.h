// A decoded picture: premultiplied RGBA pixels in memory (an SDL surface) and its size. Made by
// the texture cache from files, or directly from pixels or a surface (label text, generated
// pictures). Render backends upload it to the GPU themselves, lazily, once per renderer; the
// desktop window's backend then frees the pixels in memory (releasePixels). A picture may also
// live inside an atlas (a texture shared by several pictures); the render queue draws it from
// there.
//
// Size: a picture's natural size in points is its pixel size / the director's content scale factor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/drawn_bands.h"

struct SDL_Surface;

namespace engine {

class Texture2D : public Ref {
  public:
    /// A copy of `surface` (any pixel format, straight alpha), premultiplied; autoreleased;
    /// nullptr when it cannot be converted. The caller keeps its surface.
    static Texture2D* createWithSurface(const SDL_Surface* surface);
    /// A copy of `width` × `height` straight-alpha RGBA bytes, rows top first, premultiplied;
    /// autoreleased; nullptr for an empty size.
    static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height);
    /// Takes `premultiplied` (SDL_PIXELFORMAT_RGBA32, already premultiplied) as its own pixels.
    static Texture2D* createWithPremultipliedSurface(SDL_Surface* premultiplied,
                                                     const std::string& path);
    /// The picture `path` kept inside `atlas` at `pixelRect` (pixels from the atlas's top left):
    /// it has no pixels of its own and is drawn from the atlas's, so the pictures of one atlas
    /// batch together. Retains the atlas; autoreleased.
    static Texture2D* createInAtlas(Texture2D* atlas, const Rect& pixelRect,
                                    const std::string& path);

    /// Size in pixels.
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    /// Pixel size / content scale factor.
    Size getContentSize() const;
    /// Premultiplied pixels, SDL_PIXELFORMAT_RGBA32, rows top first; nullptr once released.
    const SDL_Surface* getSurface() const { return surface_; }
    /// The premultiplied pixel at (x, y), row 0 at the top; transparent outside the picture and
    /// once the pixels are released.
    Color4B getPixel(int x, int y) const;
    /// Whether the picture still holds its pixels in memory (in its atlas's, for one in an atlas).
    bool hasPixels() const;
    /// The atlas the picture is drawn from, or nullptr for a picture with pixels of its own.
    const Texture2D* getAtlas() const { return atlas_.get(); }
    /// Where the picture sits in its atlas, in pixels from the atlas's top left.
    const Rect& getAtlasRect() const { return atlasRect_; }
    /// Frees the pixels in memory once a backend holds the picture elsewhere (on the GPU); size,
    /// path and id stay. Nothing in the engine hit-tests by pixel, so touches are unaffected.
    /// Const: what the picture shows does not change, only where it is kept. Main thread only.
    void releasePixels() const;
    /// The pieces of a large, mostly clear picture that draw anything, to draw it in parts
    /// (drawn_bands.h); empty: draw it whole. Measured once, on first use or before the pixels
    /// are released; always empty for a picture in an atlas.
    const std::vector<DrawnBand>& getDrawnBands() const;
    /// Whether every pixel is fully opaque, so it may be drawn without blending. Measured as above.
    bool isOpaque() const;
    /// The file it came from; empty when made from pixels.
    const std::string& getPath() const { return path_; }
    /// Unique for the life of the process, never reused: what backends key their GPU copies by.
    uint64_t getId() const { return id_; }

    /// Backends learn here when a texture is gone so they free its GPU copy. Main thread only.
    using DestroyObserver = std::function<void(uint64_t textureId)>;
    static int addDestroyObserver(DestroyObserver observer);
    /// Stops calling the observer `handle` that addDestroyObserver returned.
    static void removeDestroyObserver(int handle);

    /// Holders of pictures whose only copy was on the GPU (pixels released after upload) learn
    /// here when a backend's copies all go (its window closed, its context lost): they let those
    /// pictures go and make them again on next use. Main thread only.
    using LostObserver = std::function<void()>;
    static int addLostObserver(LostObserver observer);
    /// Stops calling the observer `handle` that addLostObserver returned.
    static void removeLostObserver(int handle);
    /// Called by a backend whose copies were the only ones, as they go.
    static void notifyGpuCopiesLost();

  private:
    Texture2D(SDL_Surface* surface, int pixelsWide, int pixelsHigh, std::string path);
    ~Texture2D() override;

    void measureDrawnArea() const;

    mutable SDL_Surface* surface_;
    mutable bool drawnAreaMeasured_ = false;
    mutable bool opaque_ = false;
    mutable std::vector<DrawnBand> drawnBands_;
    int pixelsWide_;
    int pixelsHigh_;
    std::string path_;
    uint64_t id_;
    RefPtr<Texture2D> atlas_;
    Rect atlasRect_;
};

/// Converts any surface to premultiplied RGBA32 (a new surface, nullptr on failure). Safe on
/// worker threads.
SDL_Surface* convertToPremultipliedRgba(const SDL_Surface* surface);

}  // namespace engine
