// What a scene visit produces: triangles with per-vertex colour and texture coordinates, each run
// with a texture, a blend function and the clip in force. Backends draw it; consecutive commands
// with the same texture, blend and clip are one batch.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Texture2D;

enum class BlendFactor {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
    DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaPremultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendFunc screen() { return {BlendFactor::One, BlendFactor::OneMinusSrcColor}; }
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

/// Position in world points, colour, texture coordinates (0..1).
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0.f;
    float v = 0.f;
};

struct DrawCommand {
    const Texture2D* texture = nullptr;  ///< none: plain coloured triangles
    BlendFunc blend;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int clipIndex = -1;  ///< index into clips(), -1 for none
};

class RenderQueue {
public:
    void clear();
    /// Appends triangles; indices refer to `vertices` of this call.
    void addTriangles(const Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                      std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);
    /// Two triangles over four corners given bottom-left, bottom-right, top-left, top-right.
    void addQuad(const Texture2D* texture, const BlendFunc& blend, const Vertex corners[4]);

    /// Clips what follows to a world rectangle (intersected with the clip in force).
    void pushClipRect(const Rect& worldRect);
    void popClipRect();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Rect>& clips() const { return clips_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
};

/// Draws a finished queue; the SDL backend and the headless backend implement it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// `visibleOrigin` and `visibleSize` describe the world rectangle that fills the view.
    virtual void present(const RenderQueue& queue, const Vec2& visibleOrigin, const Size& visibleSize) = 0;
};

}  // namespace engine
