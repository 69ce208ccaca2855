// What a scene visit produces: triangles with per-vertex colour and texture coordinates, each run
// with a texture, a blend function and the clip in force, plus the markers of stencil groups
// (a clipping node's content shown only where its stencil draws). Backends draw it; consecutive
// triangle commands with the same texture, blend and clip are one batch.
//
// Colours are premultiplied by alpha everywhere (textures and vertex colours alike), so the
// normal blend is ONE / ONE_MINUS_SRC_ALPHA.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class KeptGeometry;
class Texture2D;

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    /// For colours that are not premultiplied (rarely right here: our pictures are).
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    /// The normal blend of premultiplied pictures and colours.
    static constexpr BlendFunc alphaPremultiplied() {
        return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    }
    /// Light adds up (premultiplied source).
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
    /// Screen blending: brightens, never darkens.
    static constexpr BlendFunc screen() {
        return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
    }
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

/// A node's displayed colour and opacity as a premultiplied vertex colour.
constexpr Color4B premultipliedColor(const Color3B& color, uint8_t opacity) {
    return {static_cast<uint8_t>(color.r * opacity / 255),
            static_cast<uint8_t>(color.g * opacity / 255),
            static_cast<uint8_t>(color.b * opacity / 255), opacity};
}

/// Position in world points, premultiplied colour, texture coordinates (0..1, v = 0 at the
/// picture's top row).
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0.f;
    float v = 0.f;
};

enum class CommandKind {
    Triangles,       ///< draw indexCount indices from firstIndex
    KeptTriangles,   ///< a run of `kept`: its indices from firstIndex, over its vertices from
                     ///< firstVertex
    StencilBegin,    ///< what follows, up to StencilContent, is the stencil shape
    StencilContent,  ///< what follows, up to StencilEnd, is shown only where the stencil drew
    StencilEnd,
};

struct DrawCommand {
    CommandKind kind = CommandKind::Triangles;
    const Texture2D* texture = nullptr;  ///< none: plain coloured triangles
    BlendFunc blend;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// Triangles: the vertices its indices refer to, contiguous in the queue, so a backend can
    /// hand each batch only its own.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    int clipIndex = -1;  ///< index into clips(), -1 for none
    /// KeptTriangles: the geometry whose vertices and indices the ranges refer to.
    std::shared_ptr<const KeptGeometry> kept;
    /// Stencil groups: stencil pixels with alpha above this count (0..1).
    float alphaThreshold = 0.f;
    /// Stencil groups: show the content where the stencil did not draw instead.
    bool inverted = false;
};

class RenderQueue {
  public:
    void clear();
    /// Appends triangles; indices refer to `vertices` of this call.
    void addTriangles(const Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                      std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    /// Two triangles over four corners given bottom-left, bottom-right, top-left, top-right.
    void addQuad(const Texture2D* texture, const BlendFunc& blend, const Vertex corners[4]);
    /// Draws a node's kept geometry by reference, one command per run, with the clip in force.
    void addKept(std::shared_ptr<const KeptGeometry> kept);

    /// Clips what follows to a world rectangle (intersected with the clip in force).
    void pushClipRect(const Rect& worldRect);
    void popClipRect();

    /// Drops everything queued so far, for an opaque layer over the whole view about to hide it;
    /// nothing inside a clip or a stencil group, where what follows may not show in full.
    /// Returns whether it dropped.
    bool discardHidden();

    /// Whether the backend drawing this queue would rather have large, mostly clear pictures in
    /// the pieces that show anything (drawn_bands.h): true of one that shades every pixel of a
    /// quad, false of one that copies whole pictures (SDL's software renderer), whose copies of
    /// parts sample differently. Kept across clear().
    void setPrefersPictureStrips(bool prefers) { prefersPictureStrips_ = prefers; }
    bool prefersPictureStrips() const { return prefersPictureStrips_; }

    /// Stencil groups nest; each begin needs its content marker and its end.
    void beginStencil(float alphaThreshold, bool inverted);
    void beginStencilContent();
    void endStencil();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Rect>& clips() const { return clips_; }
    /// The same frame with every kept geometry copied in as plain triangles, for readers that
    /// walk the queue's own vertices (tests, baselines).
    RenderQueue flattened() const;

  private:
    void addMarker(CommandKind kind, float alphaThreshold, bool inverted);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
    int openStencils_ = 0;
    bool prefersPictureStrips_ = false;
};

// Triangles a node keeps from frame to frame and hands the render queue by reference
// (RenderQueue::addKept), so a frame that changes nothing under the node copies none of them.
// World-space vertices in runs of one texture and blend, each run's indices counted from its own
// first vertex, as a backend draws them. Every refill takes a new revision, never used before, so
// a backend may keep what it made of the vertices (pixel positions) until the revision changes.
//
//   kept.clear();
//   kept.addQuad(texture, blend, corners);  // as many as the node draws, in drawing order
//   queue.addKept(keptPointer);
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

/// Draws a finished queue; the SDL backend and the headless backend implement it.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// `visibleOrigin` and `visibleSize` describe the world rectangle that fills the view.
    virtual void present(const RenderQueue& queue, const Vec2& visibleOrigin,
                         const Size& visibleSize) = 0;
    /// Makes the backend's own copy of a picture just loaded, ahead of its first draw, so a
    /// backend that frees pixels once uploaded frees them now. Nothing by default.
    virtual void prepareTexture(const Texture2D& /*texture*/) {}
    /// See RenderQueue::setPrefersPictureStrips; false by default.
    virtual bool prefersPictureStrips() const { return false; }
};

}  // namespace engine
