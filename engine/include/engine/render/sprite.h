// A picture on screen. Made from a path (through the texture cache) or a texture; its natural size
// is the picture's (or the texture rectangle's) size in points, and a set content size stretches
// the picture to fill it. Anchor (0.5, 0.5). The node's displayed colour and opacity tint it.
//
//   auto* cup = engine::Sprite::create("hub/cup.png");
//   cup->setFlippedX(true);
//   cup->setBlendFunc(engine::BlendFunc::screen());
#pragma once

#include <string>

#include "engine/render/render_queue.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
  public:
    /// A sprite without a picture (draws nothing), autoreleased.
    static Sprite* create();
    /// The picture at `path`; a missing picture gives an empty sprite and is reported by the
    /// texture cache.
    static Sprite* create(const std::string& path);
    /// Part of the picture at `path`: `rect` in points, origin at the picture's top left.
    static Sprite* create(const std::string& path, const Rect& rect);
    /// The whole of `texture` (none: an empty sprite).
    static Sprite* createWithTexture(Texture2D* texture);
    /// Part of `texture`: `rect` in points from its top left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    /// Set-up with a texture (may be none) and its rectangle in points.
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Changes the picture; the whole picture shows and the content size becomes its natural size.
    void setTexture(const std::string& path);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    /// The part of the picture shown, in points from its top left; the content size follows it.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    /// Mirrors the picture left to right (X) or top to bottom (Y); the node's geometry stays.
    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        markDrawChanged();
    }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) {
        flippedY_ = flipped;
        markDrawChanged();
    }
    bool isFlippedY() const { return flippedY_; }

    /// Premultiplied alpha by default.
    void setBlendFunc(const BlendFunc& blend) {
        blendFunc_ = blend;
        markDrawChanged();
    }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    /// Texture coordinates (u, v) at a point of the content given as fractions (0..1, y up),
    /// honouring the texture rectangle and the flips; always within 0..1.
    Vec2 textureCoordsAt(const Vec2& fraction) const;
    /// The displayed colour and opacity as a premultiplied vertex colour.
    Color4B vertexColor() const {
        return premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite() = default;

  private:
    /// Queues the part of the picture at `fractions` of the content (0..1, y up) as one quad.
    void addPart(RenderQueue& queue, const AffineTransform& nodeToWorld, const Rect& fractions,
                 const Color4B& color) const;

    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
