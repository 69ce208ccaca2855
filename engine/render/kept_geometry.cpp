/*
 * Stores quads as indexed triangles, grouped into runs that share a texture and blend. Only the
 * last run can grow, which preserves drawing order: returning to an earlier texture starts a new
 * run.
 */
#include "engine/render/kept_geometry.h"

#include <atomic>

namespace engine {
namespace {

uint64_t newRevision() {
    // Shared by all instances and atomic, so revisions stay unique across threads; the first is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

KeptGeometry::KeptGeometry() : revision_(newRevision()) {}

void KeptGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    revision_ = newRevision();
}

void KeptGeometry::addQuad(const Texture2D* texture, const BlendFunc& blend,
                           const Vertex corners[4]) {
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend) {
        Run run;
        run.texture = texture;
        run.blend = blend;
        run.firstVertex = static_cast<uint32_t>(vertices_.size());
        run.firstIndex = static_cast<uint32_t>(indices_.size());
        runs_.push_back(run);
    }
    Run& run = runs_.back();
    // Counted within the run, not the whole list: a run's second quad gets 4, 5, 6 and 6, 5, 7.
    const uint32_t base = run.vertexCount;
    for (const uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) {
        indices_.push_back(base + corner);
    }
    vertices_.insert(vertices_.end(), corners, corners + 4);
    run.vertexCount += 4;
    run.indexCount += 6;
}

}  // namespace engine
