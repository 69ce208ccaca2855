// Small drawing helpers shared by the widgets: an axis-aligned rectangle of a node, textured or
// plain, pushed into the render queue as one quad in world space.
#pragma once

#include "engine/base/geometry.h"
#include "engine/render/render_queue.h"

namespace engine {

/// Texture coordinates of a rectangle's corners: (u0, v0) at the top left, (u1, v1) bottom right.
struct TexRect {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
};

/// Draws `nodeRect` (node space) transformed by `nodeToWorld`; premultiplied blending.
void drawRect(RenderQueue& queue, const AffineTransform& nodeToWorld, const Rect& nodeRect,
              const Color4B& colour, const Texture2D* texture = nullptr, const TexRect& tex = {});

}  // namespace engine
