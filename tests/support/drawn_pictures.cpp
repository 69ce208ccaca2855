/*
 * Counts what a frame drew, from its render queue. A picture packed in an atlas shares a texture
 * with others, so its quads are told apart by their texture coordinates as well as by the texture.
 */
#include "tests/support/drawn_pictures.h"

namespace stackvale::test {

std::size_t quadsShowing(const engine::RenderQueue& drawn, const engine::Texture2D* picture) {
    if (picture == nullptr) {
        return 0;
    }
    // Commands, indices and vertices are all read from this one flattened queue, so the offsets in
    // a command fit the arrays they point into.
    const engine::RenderQueue queue = drawn.flattened();
    const engine::Texture2D* atlas = picture->getAtlas();
    const engine::Texture2D* drawnFrom = atlas != nullptr ? atlas : picture;
    // Where the picture's texture coordinates lie in what it is drawn from.
    engine::Rect area(0.f, 0.f, 1.f, 1.f);
    if (atlas != nullptr) {
        const engine::Rect& r = picture->getAtlasRect();
        const float w = static_cast<float>(atlas->getPixelsWide());
        const float h = static_cast<float>(atlas->getPixelsHigh());
        // A picture 32 pixels wide at x 64 of a 256-pixel atlas covers u from 0.25 to 0.375.
        area = engine::Rect(r.origin.x / w, r.origin.y / h, r.size.width / w, r.size.height / h);
    }
    std::size_t quads = 0;
    for (const engine::DrawCommand& command : queue.commands()) {
        if (command.kind != engine::CommandKind::Triangles || command.texture != drawnFrom) {
            continue;
        }
        // A quad is six indices, and an incomplete group at the end is not counted.
        for (uint32_t k = command.firstIndex; k + 6 <= command.firstIndex + command.indexCount;
             k += 6) {
            const engine::Vertex& corner = queue.vertices()[queue.indices()[k]];
            if (corner.u >= area.getMinX() && corner.u <= area.getMaxX() &&
                corner.v >= area.getMinY() && corner.v <= area.getMaxY()) {
                ++quads;
            }
        }
    }
    return quads;
}

std::size_t triangleBatches(const engine::RenderQueue& queue) {
    std::size_t batches = 0;
    for (const engine::DrawCommand& command : queue.commands()) {
        // This queue is not flattened, so kept triangles are counted here as batches of their own.
        batches += command.kind == engine::CommandKind::Triangles ||
                           command.kind == engine::CommandKind::KeptTriangles
                       ? 1
                       : 0;
    }
    return batches;
}

}  // namespace stackvale::test
