/*
 * Turns a node's rectangle into one world-space quad, skipping those with no area or no opacity.
 */
#include "engine/widgets/quad_drawing.h"

namespace engine {

void drawRect(RenderQueue& queue, const AffineTransform& nodeToWorld, const Rect& nodeRect,
              const Color4B& colour, const Texture2D* texture, const TexRect& tex) {
    if (nodeRect.size.width <= 0.f || nodeRect.size.height <= 0.f || colour.a == 0) {
        return;
    }
    const float left = nodeRect.getMinX(), right = nodeRect.getMaxX();
    const float bottom = nodeRect.getMinY(), top = nodeRect.getMaxY();
    // Node space has y upwards while v0 belongs to the top edge, so the bottom corners take v1.
    // The order is bottom left, bottom right, top left, top right.
    const Vertex corners[4] = {
        {nodeToWorld.apply({left, bottom}), colour, tex.u0, tex.v1},
        {nodeToWorld.apply({right, bottom}), colour, tex.u1, tex.v1},
        {nodeToWorld.apply({left, top}), colour, tex.u0, tex.v0},
        {nodeToWorld.apply({right, top}), colour, tex.u1, tex.v0},
    };
    queue.addQuad(texture, BlendFunc::alphaPremultiplied(), corners);
}

}  // namespace engine
