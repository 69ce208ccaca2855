#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

Sprite* finish(Sprite* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholePicture(const Texture2D* texture) {
    return texture == nullptr ? Rect() : Rect(Vec2::zero(), texture->getContentSize());
}

/// Whether a fully transparent pixel leaves what is under it as it was: true of every blend but
/// those that scale the destination by the source (multiplying ones).
bool clearLeavesDestination(const BlendFunc& blend) {
    return blend.dst == BlendFactor::One || blend.dst == BlendFactor::OneMinusSrcAlpha ||
           blend.dst == BlendFactor::OneMinusSrcColor;
}

/// Neither rotated nor skewed: pieces meet along lines of pixels, never leaving a hair between
/// them or drawing one twice.
bool keepsAxes(const AffineTransform& transform) {
    return transform.b == 0.f && transform.c == 0.f;
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& path) {
    return createWithTexture(TextureCache::getInstance()->addImage(path));
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    return texture == nullptr ? create() : createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, wholePicture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithTexture(texture, rect));
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = texture;
    markDrawChanged();
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& path) {
    setTexture(TextureCache::getInstance()->addImage(path));
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    markDrawChanged();
    setTextureRect(wholePicture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    markDrawChanged();
    setContentSize(rect.size);
}

Vec2 Sprite::textureCoordsAt(const Vec2& fraction) const {
    if (!texture_) {
        return fraction;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float pixelsWide = static_cast<float>(texture_->getPixelsWide());
    const float pixelsHigh = static_cast<float>(texture_->getPixelsHigh());
    const float fx = flippedX_ ? 1.f - fraction.x : fraction.x;
    const float fy = flippedY_ ? 1.f - fraction.y : fraction.y;
    // Rectangles run from the picture's top; texture coordinates too, content fractions do not.
    const float u = (textureRect_.getMinX() + fx * textureRect_.size.width) * scale / pixelsWide;
    const float v = (textureRect_.getMaxY() - fy * textureRect_.size.height) * scale / pixelsHigh;
    // Points to pixels and back is not exact in floats: an edge may land a hair outside the
    // picture, and a renderer may refuse the whole frame for one coordinate outside 0..1.
    return {std::clamp(u, 0.f, 1.f), std::clamp(v, 0.f, 1.f)};
}

void Sprite::addPart(RenderQueue& queue, const AffineTransform& nodeToWorld, const Rect& fractions,
                     const Color4B& color) const {
    const Size& size = getContentSize();
    const Vec2 corners[4] = {{fractions.getMinX(), fractions.getMinY()},
                             {fractions.getMaxX(), fractions.getMinY()},
                             {fractions.getMinX(), fractions.getMaxY()},
                             {fractions.getMaxX(), fractions.getMaxY()}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv = textureCoordsAt(corners[i]);
        quad[i].position =
            nodeToWorld.apply(Vec2(corners[i].x * size.width, corners[i].y * size.height));
        quad[i].color = color;
        quad[i].u = uv.x;
        quad[i].v = uv.y;
    }
    queue.addQuad(texture_.get(), blendFunc_, quad);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (!texture_ || size.width <= 0.f || size.height <= 0.f) {
        return;
    }
    const Color4B color = vertexColor();
    const bool piecesMayShowIt = queue.prefersPictureStrips() &&
                                 textureRect_ == wholePicture(texture_.get()) &&
                                 clearLeavesDestination(blendFunc_) && keepsAxes(nodeToWorld);
    static const std::vector<DrawnBand> kWhole;
    const std::vector<DrawnBand>& bands = piecesMayShowIt ? texture_->getDrawnBands() : kWhole;
    if (bands.empty()) {
        addPart(queue, nodeToWorld, Rect(0.f, 0.f, 1.f, 1.f), color);
        return;
    }
    // Only the pieces that draw anything: the clear rest would leave the screen as it is.
    const auto wide = static_cast<float>(texture_->getPixelsWide());
    const auto high = static_cast<float>(texture_->getPixelsHigh());
    for (const DrawnBand& band : bands) {
        // Content fractions run from the bottom left, pixel rows from the top.
        float left = static_cast<float>(band.left) / wide;
        float right = static_cast<float>(band.right) / wide;
        float bottom = 1.f - static_cast<float>(band.bottom) / high;
        float top = 1.f - static_cast<float>(band.top) / high;
        if (flippedX_) {
            std::swap(left, right);
            left = 1.f - left;
            right = 1.f - right;
        }
        if (flippedY_) {
            std::swap(bottom, top);
            bottom = 1.f - bottom;
            top = 1.f - top;
        }
        addPart(queue, nodeToWorld, Rect(left, bottom, right - left, top - bottom), color);
    }
}

}  // namespace engine
