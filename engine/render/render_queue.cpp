/*
 * Records a frame's drawing as an ordered list of commands over shared vertex and index arrays.
 * Neighbouring triangles with the same state merge into one command, while stencil markers and
 * kept geometry stand as commands of their own. Commands refer to clip rectangles by index, so a
 * rectangle stays stored after it is popped. Kept geometry holds its own arrays, which the queue
 * refers to without copying until flattened turns everything into plain triangles.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <atomic>

#include "engine/render/texture_2d.h"

namespace engine {
namespace {

/// Two triangles over four corners given bottom-left, bottom-right, top-left, top-right.
constexpr uint16_t kQuadCorners[6] = {0, 1, 2, 2, 1, 3};

// One counter serves all geometries, so no two share a revision, and 0 is never handed out. Being
// atomic, it may be called from several threads.
uint64_t newRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

void RenderQueue::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    clipStack_.clear();
    openStencils_ = 0;
}

bool RenderQueue::discardHidden() {
    // An open clip refers to an entry in clips_, and an open stencil has its begin marker in
    // commands_. Dropping either would leave the drawing that follows without what it depends on,
    // so the queue is left untouched and false returned.
    if (!clipStack_.empty() || openStencils_ > 0) {
        return false;
    }
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    return true;
}

void RenderQueue::addTriangles(const Texture2D* texture, const BlendFunc& blend,
                               const Vertex* vertices, std::size_t vertexCount,
                               const uint16_t* indices, std::size_t indexCount) {
    if (indexCount == 0) {
        return;
    }
    // Callers number their vertices from 0; base moves those indices to where the vertices land in
    // the shared array.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const int clip = clipStack_.empty() ? -1 : clipStack_.back();
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (texture != nullptr && texture->getAtlas() != nullptr) {
        // Drawn from its atlas: its texture coordinates become the atlas's.
        const Texture2D* atlas = texture->getAtlas();
        const Rect& rect = texture->getAtlasRect();
        const float width = static_cast<float>(atlas->getPixelsWide());
        const float height = static_cast<float>(atlas->getPixelsHigh());
        for (std::size_t i = base; i < vertices_.size(); ++i) {
            // Coordinates within the picture become coordinates within the atlas: with an origin
            // of 64, a width of 32 and an atlas 256 wide, u = 0.5 becomes (64 + 16) / 256 =
            // 0.3125.
            vertices_[i].u = (rect.origin.x + vertices_[i].u * rect.size.width) / width;
            vertices_[i].v = (rect.origin.y + vertices_[i].v * rect.size.height) / height;
        }
        // Replaced before the comparison below, so pictures from one atlas can share a command.
        texture = atlas;
    }

    // Only the last command may grow, which keeps the drawing order. A marker or kept run in
    // between therefore starts a new command, as does a clip pushed again, since even an equal
    // rectangle gets a new index.
    const bool extendsLast = !commands_.empty() &&
                             commands_.back().kind == CommandKind::Triangles &&
                             commands_.back().texture == texture &&
                             commands_.back().blend == blend && commands_.back().clipIndex == clip;
    if (!extendsLast) {
        DrawCommand cmd;
        cmd.texture = texture;
        cmd.blend = blend;
        cmd.firstIndex = static_cast<uint32_t>(indices_.size());
        cmd.firstVertex = base;
        cmd.clipIndex = clip;
        commands_.push_back(cmd);
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        indices_.push_back(base + indices[i]);
    }
    commands_.back().indexCount += static_cast<uint32_t>(indexCount);
    commands_.back().vertexCount += static_cast<uint32_t>(vertexCount);
}

void RenderQueue::addQuad(const Texture2D* texture, const BlendFunc& blend,
                          const Vertex corners[4]) {
    addTriangles(texture, blend, corners, 4, kQuadCorners, 6);
}

// Adds one command per run, with ranges that count within the geometry's own arrays. Each command
// shares ownership, so the geometry lives at least as long as the commands that use it.
void RenderQueue::addKept(std::shared_ptr<const KeptGeometry> kept) {
    if (kept == nullptr) {
        return;
    }
    const int clip = clipStack_.empty() ? -1 : clipStack_.back();
    for (const KeptGeometry::Run& run : kept->runs()) {
        DrawCommand cmd;
        cmd.kind = CommandKind::KeptTriangles;
        cmd.texture = run.texture;
        cmd.blend = run.blend;
        cmd.firstIndex = run.firstIndex;
        cmd.indexCount = run.indexCount;
        cmd.firstVertex = run.firstVertex;
        cmd.vertexCount = run.vertexCount;
        cmd.clipIndex = clip;
        cmd.kept = kept;
        commands_.push_back(std::move(cmd));
    }
}

// Returns a copy whose commands need no kept geometry. Command order and clip indices stay the
// same, which is why all clips are copied too; markers only have their positions updated to the
// new arrays.
RenderQueue RenderQueue::flattened() const {
    RenderQueue flat;
    flat.clips_ = clips_;
    for (const DrawCommand& command : commands_) {
        DrawCommand copy = command;
        copy.kept = nullptr;
        copy.firstIndex = static_cast<uint32_t>(flat.indices_.size());
        copy.firstVertex = static_cast<uint32_t>(flat.vertices_.size());
        if (command.kind == CommandKind::Triangles || command.kind == CommandKind::KeptTriangles) {
            const bool kept = command.kind == CommandKind::KeptTriangles;
            const Vertex* vertices = (kept ? command.kept->vertices() : vertices_).data();
            const uint32_t* indices = (kept ? command.kept->indices() : indices_).data();
            // Kept indices count from the run's first vertex, the queue's from its own first.
            const uint32_t indexBase = kept ? 0 : command.firstVertex;
            flat.vertices_.insert(flat.vertices_.end(), vertices + command.firstVertex,
                                  vertices + command.firstVertex + command.vertexCount);
            for (uint32_t k = command.firstIndex; k < command.firstIndex + command.indexCount;
                 ++k) {
                // Makes the index relative to its command, then moves it to the copied vertices. A
                // queue command starting at vertex 8 and copied to vertex 4 turns index 10 into 4
                // + 10 - 8 = 6.
                flat.indices_.push_back(copy.firstVertex + indices[k] - indexBase);
            }
            copy.kind = CommandKind::Triangles;
        }
        flat.commands_.push_back(std::move(copy));
    }
    return flat;
}

void RenderQueue::pushClipRect(const Rect& worldRect) {
    Rect clip = worldRect;
    if (!clipStack_.empty()) {
        const Rect& outer = clips_[static_cast<std::size_t>(clipStack_.back())];
        const float minX = std::max(outer.getMinX(), clip.getMinX());
        const float minY = std::max(outer.getMinY(), clip.getMinY());
        const float maxX = std::min(outer.getMaxX(), clip.getMaxX());
        const float maxY = std::min(outer.getMaxY(), clip.getMaxY());
        // A nested clip can only shrink the outer one: x from 80 to 150 inside 0 to 100 leaves 80
        // to 100. Rectangles that do not meet give a size of 0 rather than a negative one, and are
        // still pushed so that each push keeps its matching pop.
        clip = Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
    }
    clips_.push_back(clip);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void RenderQueue::popClipRect() {
    if (!clipStack_.empty()) {
        // Only the stack shrinks; recorded commands still need the entry in clips_. A pop on an
        // empty stack does nothing.
        clipStack_.pop_back();
    }
}

// A marker adds no vertices or indices, but it ends the current run, so triangles before and after
// it cannot merge across a stencil change.
void RenderQueue::addMarker(CommandKind kind, float alphaThreshold, bool inverted) {
    DrawCommand marker;
    marker.kind = kind;
    marker.firstIndex = static_cast<uint32_t>(indices_.size());
    marker.firstVertex = static_cast<uint32_t>(vertices_.size());
    marker.clipIndex = clipStack_.empty() ? -1 : clipStack_.back();
    marker.alphaThreshold = alphaThreshold;
    marker.inverted = inverted;
    commands_.push_back(marker);
}

// Expected order is beginStencil, the stencil's shapes, beginStencilContent, the content, then
// endStencil. The open count makes discardHidden refuse in between.
void RenderQueue::beginStencil(float alphaThreshold, bool inverted) {
    ++openStencils_;
    addMarker(CommandKind::StencilBegin, alphaThreshold, inverted);
}

void RenderQueue::beginStencilContent() {
    addMarker(CommandKind::StencilContent, 0.f, false);
}

void RenderQueue::endStencil() {
    // Stops at 0, so a surplus end cannot upset the count for later stencils; its marker is still
    // recorded.
    openStencils_ = openStencils_ > 0 ? openStencils_ - 1 : 0;
    addMarker(CommandKind::StencilEnd, 0.f, false);
}

KeptGeometry::KeptGeometry() : revision_(newRevision()) {}

void KeptGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    // A new revision lets a holder of an older number tell that the contents were replaced.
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
    // Indices count from the run's first vertex, as flattened expects. The second quad of a run
    // thus gets 4, 5, 6, 6, 5, 7, while a change of texture or blend starts again from 0.
    const uint32_t base = run.vertexCount;
    for (const uint16_t corner : kQuadCorners) {
        indices_.push_back(base + corner);
    }
    vertices_.insert(vertices_.end(), corners, corners + 4);
    run.vertexCount += 4;
    run.indexCount += 6;
}

}  // namespace engine
