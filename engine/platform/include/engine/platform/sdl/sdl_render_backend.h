// Draws the engine's render queue with an SDL_Renderer (the desktop window's, or one made on a
// surface). World points map to the pixels of the renderer's current target from the visible
// rectangle; each batch of the queue (same texture, blend and clip) is one SDL_RenderGeometry call.
// Blend functions become SDL custom blend modes where the renderer has them (OpenGL does); the
// software renderer gets straight-alpha copies of pictures and colours and the nearest built-in
// mode (normal blending is then exact, screen blending becomes additive). Clipping nodes render
// their content into a target texture masked by the stencil's coverage, or, without custom blend
// modes, clip to the stencil's bounding box.
//
// The window's backend frees each picture's pixels in memory once uploaded (a process has one
// renderer) and, as it goes, tells their holders that those copies are lost
// (Texture2D::notifyGpuCopiesLost); backends made beside others keep them. Set on the director,
// it uploads each picture as its asynchronous load completes (prepareTexture), so a picture
// preloaded long before it is first drawn does not sit in memory twice over.
//
// The backend draws only: clearing and presenting the frame stay with whoever owns the window.
//
//   engine::SdlRenderBackend backend(renderer);
//   engine::Director::getInstance()->setRenderBackend(&backend);
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_queue.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend : public RenderBackend {
  public:
    /// What becomes of a picture's pixels in memory once its GPU copy is made.
    enum class PixelsAfterUpload {
        Keep,     ///< for renderers that come and go while the pictures stay (tests, benchmarks)
        Release,  ///< for the one renderer of a process: the GPU copy is all there is
    };

    /// The renderer stays the caller's and must outlive the backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer,
                              PixelsAfterUpload pixels = PixelsAfterUpload::Keep);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    /// Draws the queue into the renderer's current target.
    void present(const RenderQueue& queue, const Vec2& visibleOrigin,
                 const Size& visibleSize) override;
    /// Uploads the picture now (it would be at its first draw).
    void prepareTexture(const Texture2D& texture) override;
    /// A GPU (or a browser's software WebGL) shades every pixel of a quad; SDL's software
    /// renderer copies whole pictures instead.
    bool prefersPictureStrips() const override { return shadesEveryPixel_; }

    /// SDL_RenderGeometry calls of the last frame.
    std::size_t getLastDrawCalls() const { return lastDrawCalls_; }
    /// Whether blend functions and stencil masks are drawn exactly (custom blend modes and
    /// render targets); false on the software renderer.
    bool drawsExactBlends() const { return exactBlends_; }
    /// GPU copies of textures held now.
    std::size_t getUploadedTextureCount() const { return uploaded_.size(); }

  private:
    struct Group;
    /// Pixel positions (and straight colours) made of a kept geometry, reused while its
    /// revision and the frame's mapping stay as they were.
    struct KeptPixels {
        uint64_t revision = 0;
        Vec2 origin;
        float scaleX = 0.f;
        float scaleY = 0.f;
        int outputHeight = 0;
        std::vector<float> positions;
        std::vector<Color4B> straightColors;  ///< only without exact blends
        bool drawnThisFrame = false;
    };
    struct TargetPair {
        SDL_Texture* mask = nullptr;
        SDL_Texture* content = nullptr;
        int width = 0;
        int height = 0;
    };

    SDL_Texture* uploaded(const Texture2D* texture);
    int blendMode(const BlendFunc& blend);
    void applyClip(int clipIndex, const RenderQueue& queue);
    void drawTriangles(const DrawCommand& command, const RenderQueue& queue);
    const KeptPixels& keptPixels(const KeptGeometry& kept);
    void toPixelPositions(const std::vector<Vertex>& vertices, std::vector<float>& positions) const;
    void beginGroup(const RenderQueue& queue, std::size_t commandIndex);
    void beginGroupContent();
    void endGroup();
    TargetPair& targetsForDepth(std::size_t depth);
    Rect toPixels(const Rect& world) const;

    SDL_Renderer* renderer_;
    int observerHandle_;
    bool exactBlends_ = false;
    bool shadesEveryPixel_ = false;
    PixelsAfterUpload pixelsAfterUpload_;
    std::unordered_map<uint64_t, SDL_Texture*> uploaded_;
    std::unordered_map<int, int> blendModes_;
    std::vector<TargetPair> targets_;
    std::vector<Group> groups_;
    std::vector<float> pixelPositions_;
    std::vector<uint32_t>
        batchIndices_;  ///< the queue's indices, each from its batch's first vertex
    std::vector<Color4B> straightColors_;  ///< only without exact blends
    std::unordered_map<const KeptGeometry*, KeptPixels> keptPixels_;
    std::size_t lastDrawCalls_ = 0;

    // Mapping of the frame being drawn.
    Vec2 origin_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
};

}  // namespace engine
