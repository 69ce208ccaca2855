/*
 * Stands in for a real backend by tallying a queue's commands instead of drawing them: triangle
 * batches, kept or not, count as draw calls, and stencil beginnings as groups.
 */
#include "engine/render/headless_render_backend.h"

namespace engine {

void HeadlessRenderBackend::present(const RenderQueue& queue, const Vec2& visibleOrigin,
                                    const Size& visibleSize) {
    ++framesPresented_;
    lastDrawCalls_ = 0;
    lastStencilGroups_ = 0;
    for (const DrawCommand& command : queue.commands()) {
        // The comparison adds 1 or 0; stencil commands are not draw calls.
        lastDrawCalls_ +=
            command.kind == CommandKind::Triangles || command.kind == CommandKind::KeptTriangles;
        lastStencilGroups_ += command.kind == CommandKind::StencilBegin;
    }
    lastVisibleRect_ = Rect(visibleOrigin, visibleSize);
}

}  // namespace engine
