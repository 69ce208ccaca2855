// Triangles a node keeps from frame to frame and hands the render queue by reference
// (RenderQueue::addKept), so a frame that changes nothing under the node copies none of them.
// World-space vertices in runs of one texture and blend, each run's indices counted from its own
// first vertex, as a backend draws them. Every refill takes a new revision, never used before, so
// a backend may keep what it made of the vertices (pixel positions) until the revision changes.
//
//   kept.clear();
//   kept.addQuad(texture, blend, corners);  // as many as the node draws, in drawing order
//   queue.addKept(keptPointer);
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_queue.h"

namespace engine {

class KeptGeometry {
  public:
    /// Consecutive quads of one texture and blend.
    struct Run {
        const Texture2D* texture = nullptr;
        BlendFunc blend;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    KeptGeometry();

    /// Empties it for a refill, under a new revision.
    void clear();
    /// Appends a quad given bottom-left, bottom-right, top-left, top-right, in world points, with
    /// texture coordinates in `texture` itself (a picture in an atlas comes as its atlas, as a
    /// queue's commands hold it).
    void addQuad(const Texture2D* texture, const BlendFunc& blend, const Vertex corners[4]);

    bool empty() const { return runs_.empty(); }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    /// Each run's indices count from the run's first vertex.
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    /// Changes with every refill; no two fills anywhere share one.
    uint64_t revision() const { return revision_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
    uint64_t revision_ = 0;
};

}  // namespace engine
