// A solid rectangle: a layer of one colour with alpha. Anchor (0, 0); sized to the design
// resolution (the window size) unless given a size. The colour and alpha are the node's colour
// and opacity, so fades and tints act on it. An opaque layer over the whole visible area hides
// everything drawn before it, which is then not drawn at all.
//
//   auto* dim = engine::LayerColor::create({0, 0, 0, 200}, width, height);
#pragma once

#include "engine/render/render_queue.h"
#include "engine/scene/node.h"

namespace engine {

class LayerColor : public Node {
  public:
    /// Transparent black, window-sized.
    static LayerColor* create();
    /// A window-sized layer of `color`.
    static LayerColor* create(const Color4B& color);
    /// A layer of `color`, `width` × `height` points.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    /// Set-up for subclasses: colour, opacity, anchor (0, 0) and size.
    bool initWithColor(const Color4B& color, float width, float height);

    /// Premultiplied alpha by default.
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;
    /// The four corner colours, bottom-left, bottom-right, top-left, top-right (premultiplied).
    virtual void cornerColors(Color4B corners[4]) const;

  private:
    /// Whether the quad is opaque and covers the whole visible area, hiding all drawn before it.
    bool hidesTheView(const Vertex quad[4]) const;

    BlendFunc blendFunc_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
