// What a frame's render queue drew, for scene tests: the quads showing one picture (whether it is
// drawn from its own texture or from an atlas) and the number of batches.
#pragma once

#include <cstddef>

#include "engine/render/render_queue.h"
#include "engine/render/texture_2d.h"

namespace stackvale::test {

/// Quads of `queue` whose first corner samples `picture`.
std::size_t quadsShowing(const engine::RenderQueue& queue, const engine::Texture2D* picture);
/// Batches of triangles in `queue`: what the window's backend makes draw calls of.
std::size_t triangleBatches(const engine::RenderQueue& queue);

}  // namespace stackvale::test
