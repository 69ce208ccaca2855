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

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (!texture_ || size.width <= 0.f || size.height <= 0.f) {
        return;
    }
    static const Vec2 kCorners[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
    const Color4B color = vertexColor();
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2& corner = kCorners[i];
        const Vec2 uv = textureCoordsAt(corner);
        quad[i].position = nodeToWorld.apply(Vec2(corner.x * size.width, corner.y * size.height));
        quad[i].color = color;
        quad[i].u = uv.x;
        quad[i].v = uv.y;
    }
    queue.addQuad(texture_.get(), blendFunc_, quad);
}

}  // namespace engine
