// Shapes drawn in code: lines of a given width, solid discs, solid polygons and rectangles, in the
// node's own space. Shapes add up until clear(). The node's displayed opacity fades them all.
//
//   auto* guide = engine::DrawNode::create();
//   guide->drawLine({x, bottom}, {x, top}, 8.f, {255, 0, 0, 255});
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
  public:
    /// An empty drawing, autoreleased.
    static DrawNode* create();

    /// A straight band `width` points wide centred on the segment, with square ends.
    void drawLine(const Vec2& from, const Vec2& to, float width, const Color4B& color);
    /// A filled disc approximated by `segments` (at least 3) triangles.
    void drawSolidCircle(const Vec2& center, float radius, unsigned segments, const Color4B& color);
    /// A filled convex polygon.
    void drawSolidPolygon(const std::vector<Vec2>& points, const Color4B& color);
    /// A filled axis-aligned rectangle between two opposite corners.
    void drawSolidRect(const Vec2& corner, const Vec2& oppositeCorner, const Color4B& color);
    /// Forgets every shape.
    void clear();
    /// Nothing drawn since the last clear().
    bool isEmpty() const { return indices_.empty(); }

    /// Premultiplied alpha by default.
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

  protected:
    DrawNode() = default;

  private:
    void addFan(const std::vector<Vec2>& points, const Color4B& color);

    std::vector<Vertex> vertices_;  ///< node space, straight colours
    std::vector<uint16_t> indices_;
    BlendFunc blendFunc_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
