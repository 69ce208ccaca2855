/*
 * Collects coloured shapes as triangles in the node's own space and queues them on each draw.
 * Every shape method works out its outline and passes it to addFan, which appends to the shared
 * vertex and index lists. The lists stay until clear(), so a shape is added once and drawn in
 * every frame.
 */
#include "engine/render/draw_node.h"

#include <cmath>

namespace engine {

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    node->autorelease();
    return node;
}

// Joins the first point to each following pair, so the outline must be convex, or at least wholly
// visible from its first point. With 8 vertices already stored, four points give the triangles 8,
// 9, 10 and 8, 10, 11. The vertex limit covers all shapes added since the last clear().
void DrawNode::addFan(const std::vector<Vec2>& points, const Color4B& color) {
    // Indices are 16-bit: a shape that would overflow them is dropped rather than wrapped.
    if (points.size() < 3 || vertices_.size() + points.size() > 0xffff) {
        return;
    }
    const auto base = static_cast<uint16_t>(vertices_.size());
    for (const Vec2& p : points) {
        Vertex v;
        v.position = p;
        v.color = color;
        vertices_.push_back(v);
    }
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(static_cast<uint16_t>(base + i));
        indices_.push_back(static_cast<uint16_t>(base + i + 1));
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, float width, const Color4B& color) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length <= 0.f || width <= 0.f) {
        return;
    }
    // The perpendicular scaled to half the width: a line from (0, 0) to (10, 0) of width 4 gives
    // (0, 2), so the quad spans y from -2 to 2. The length check above prevents a division by
    // zero.
    const Vec2 side = Vec2(-along.y, along.x) * (0.5f * width / length);
    addFan({from - side, to - side, to + side, from + side}, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, unsigned segments,
                               const Color4B& color) {
    if (segments < 3 || radius <= 0.f) {
        return;
    }
    std::vector<Vec2> rim;
    rim.reserve(segments);
    for (unsigned i = 0; i < segments; ++i) {
        // The rim stops one step short of the full turn, as the fan closes the shape without
        // repeating the first point.
        const double angle = 2.0 * M_PI * i / segments;
        rim.emplace_back(center.x + radius * static_cast<float>(std::cos(angle)),
                         center.y + radius * static_cast<float>(std::sin(angle)));
    }
    addFan(rim, color);
}

void DrawNode::drawSolidPolygon(const std::vector<Vec2>& points, const Color4B& color) {
    addFan(points, color);
}

void DrawNode::drawSolidRect(const Vec2& corner, const Vec2& oppositeCorner, const Color4B& color) {
    addFan({corner, {oppositeCorner.x, corner.y}, oppositeCorner, {corner.x, oppositeCorner.y}},
           color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (indices_.empty()) {
        return;
    }
    const uint8_t opacity = getDisplayedOpacity();
    // Works on a copy, because the stored vertices must stay in node space with their own alpha
    // for the next frame.
    std::vector<Vertex> world(vertices_);
    for (Vertex& v : world) {
        v.position = nodeToWorld.apply(v.position);
        // The two alphas multiply before premultiplying: a shape's 200 under a node opacity of 128
        // gives 100.
        v.color = premultipliedColor(Color3B(v.color.r, v.color.g, v.color.b),
                                     static_cast<uint8_t>(v.color.a * opacity / 255));
    }
    queue.addTriangles(nullptr, blendFunc_, world.data(), world.size(), indices_.data(),
                       indices_.size());
}

}  // namespace engine
