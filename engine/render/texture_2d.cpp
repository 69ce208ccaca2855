/*
 * Wraps an SDL surface of premultiplied RGBA pixels as a reference-counted texture, or stands for
 * a rectangle inside another texture that serves as an atlas page. The factories convert or adopt
 * a surface and return an autoreleased object, so a caller who keeps it must retain it. The drawn
 * bands and the opacity are measured from the pixels once, at the latest just before releasePixels
 * frees them. Observers learn of a texture's end by its id, and of lost GPU copies by a call
 * without arguments.
 */
#include "engine/render/texture_2d.h"

#include <SDL.h>

#include <atomic>
#include <map>

#include "engine/scene/director.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextTextureId{1};

// Never destroyed: textures may still die during static destruction at exit.
std::map<int, Texture2D::DestroyObserver>& destroyObservers() {
    static auto* observers = new std::map<int, Texture2D::DestroyObserver>();
    return *observers;
}
std::map<int, Texture2D::LostObserver>& lostObservers() {
    static auto* observers = new std::map<int, Texture2D::LostObserver>();
    return *observers;
}
// One counter serves both maps, so a handle from one is never a key in the other.
int nextObserverHandle = 1;
}  // namespace

// Leaves the source as it was; the caller owns the returned surface. Null comes back for a null
// source or a failed conversion.
SDL_Surface* convertToPremultipliedRgba(const SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        auto* row =
            static_cast<uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // RGBA32 means bytes in the order R, G, B, A on either endianness, so p[3] is alpha.
            uint8_t* p = row + x * 4;
            const unsigned alpha = p[3];
            // Adding 127 rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101,
            // where plain division would give 100. Alpha 255 keeps the value, alpha 0 makes it 0.
            p[0] = static_cast<uint8_t>((p[0] * alpha + 127) / 255);
            p[1] = static_cast<uint8_t>((p[1] * alpha + 127) / 255);
            p[2] = static_cast<uint8_t>((p[2] * alpha + 127) / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    // Already premultiplied: the surface itself must not blend again when copied around.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    return rgba;
}

Texture2D::Texture2D(SDL_Surface* surface, int pixelsWide, int pixelsHigh, std::string path)
    : surface_(surface),
      pixelsWide_(pixelsWide),
      pixelsHigh_(pixelsHigh),
      path_(std::move(path)),
      id_(nextTextureId++) {}

Texture2D::~Texture2D() {
    // Observers get the id while the surface still exists. They must not add or remove destroy
    // observers here, as the map is being walked.
    for (auto& [handle, observer] : destroyObservers()) {
        observer(id_);
    }
    SDL_FreeSurface(surface_);
}

// Takes over the surface, which must already be premultiplied RGBA32: getPixel reads it as four
// bytes a pixel without checking the format.
Texture2D* Texture2D::createWithPremultipliedSurface(SDL_Surface* premultiplied,
                                                     const std::string& path) {
    if (premultiplied == nullptr) {
        return nullptr;
    }
    auto* texture = new Texture2D(premultiplied, premultiplied->w, premultiplied->h, path);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createInAtlas(Texture2D* atlas, const Rect& pixelRect,
                                    const std::string& path) {
    if (atlas == nullptr || atlas->getAtlas() != nullptr) {
        return nullptr;
    }
    auto* texture = new Texture2D(nullptr, static_cast<int>(pixelRect.size.width),
                                  static_cast<int>(pixelRect.size.height), path);
    texture->atlas_ = atlas;
    texture->atlasRect_ = pixelRect;
    texture->autorelease();
    return texture;
}

bool Texture2D::hasPixels() const {
    return atlas_.get() != nullptr ? atlas_->hasPixels() : surface_ != nullptr;
}

Texture2D* Texture2D::createWithSurface(const SDL_Surface* surface) {
    return createWithPremultipliedSurface(convertToPremultipliedRgba(surface), "");
}

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    // The view borrows the caller's tightly packed, straight-alpha bytes; createWithSurface copies
    // them, so the buffer is not needed after return.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    Texture2D* texture = createWithSurface(view);
    SDL_FreeSurface(view);
    return texture;
}

Size Texture2D::getContentSize() const {
    const float factor = Director::getInstance()->getContentScaleFactor();
    const float scale = factor > 0.f ? factor : 1.f;
    return {static_cast<float>(pixelsWide_) / scale, static_cast<float>(pixelsHigh_) / scale};
}

void Texture2D::releasePixels() const {
    measureDrawnArea();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture2D::measureDrawnArea() const {
    if (drawnAreaMeasured_ || surface_ == nullptr) {
        return;  // a picture in an atlas has no pixels of its own: drawn whole, blended
    }
    // Not measured again, so pixels written later, such as pictures copied onto an atlas page,
    // must be in place before the first query.
    drawnAreaMeasured_ = true;
    drawnBands_ = findDrawnBands(surface_);
    opaque_ = isFullyOpaque(surface_);
}

const std::vector<DrawnBand>& Texture2D::getDrawnBands() const {
    measureDrawnArea();
    return drawnBands_;
}

bool Texture2D::isOpaque() const {
    measureDrawnArea();
    return opaque_;
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelsWide_ || y >= pixelsHigh_) {
        return {0, 0, 0, 0};
    }
    // The bounds check above used the picture's own size, so a neighbour on the page is not read
    // by mistake. With an atlas origin of (10, 20), pixel (3, 4) is the page's (13, 24).
    if (atlas_.get() != nullptr) {
        return atlas_->getPixel(x + static_cast<int>(atlasRect_.origin.x),
                                y + static_cast<int>(atlasRect_.origin.y));
    }
    if (surface_ == nullptr) {
        return {0, 0, 0, 0};
    }
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

int Texture2D::addDestroyObserver(DestroyObserver observer) {
    const int handle = nextObserverHandle++;
    destroyObservers().emplace(handle, std::move(observer));
    return handle;
}

void Texture2D::removeDestroyObserver(int handle) {
    destroyObservers().erase(handle);
}

int Texture2D::addLostObserver(LostObserver observer) {
    const int handle = nextObserverHandle++;
    lostObservers().emplace(handle, std::move(observer));
    return handle;
}

void Texture2D::removeLostObserver(int handle) {
    lostObservers().erase(handle);
}

void Texture2D::notifyGpuCopiesLost() {
    for (auto& [handle, observer] : lostObservers()) {
        observer();
    }
}

}  // namespace engine
