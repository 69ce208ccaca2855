// A window for benchmarks that draw through SDL: the renderer the desktop program would pick
// (OpenGL, batching on) or the software renderer it falls back to, and a frame's triangles from
// the engine's draw queue handed straight to SDL_RenderGeometry batch by batch, the yardstick of
// the engine's own draw path, the two taken in turns. Include from one *_bench.cpp only.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/director.h"

namespace bench {

enum class Renderer { OpenGl, Software };

struct WindowSize {
    int width;
    int height;
};

/// `fallback` unless STACKVALE_BENCH_WINDOW names another size (WIDTHxHEIGHT), such as a
/// phone's canvas the browser build is measured on.
inline WindowSize windowSizeFromEnvironment(WindowSize fallback) {
    if (const char* size = std::getenv("STACKVALE_BENCH_WINDOW")) {
        int w = 0;
        int h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 &&
            h <= 8192) {
            return {w, h};
        }
    }
    return fallback;
}

inline int renderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return i;
        }
    }
    return -1;
}

class BenchWindow {
  public:
    BenchWindow(Renderer kind, int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        const bool opengl = kind == Renderer::OpenGl;
        window_ = SDL_CreateWindow("stackvale bench", 0, 0, width, height,
                                   opengl ? SDL_WINDOW_OPENGL : 0);
        if (window_ == nullptr) {
            return;
        }
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer_ = opengl ? SDL_CreateRenderer(window_, renderDriverIndex("opengl"),
                                                SDL_RENDERER_ACCELERATED)
                           : SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ != nullptr && opengl) {
            using GetString = const unsigned char* (*)(unsigned int);
            constexpr unsigned int kGlRenderer = 0x1F01;
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* device = getString ? getString(kGlRenderer) : nullptr;
            description_ = std::string("opengl on ") +
                           (device ? reinterpret_cast<const char*>(device) : "unknown device");
        } else if (renderer_ != nullptr) {
            description_ = "software";
        }
    }
    ~BenchWindow() {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& description() const { return description_; }
    engine::Size outputSize() const {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    void clear() const {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    /// Waits for the frame's drawing by reading a pixel of it, then shows it.
    void finish() const {
        const SDL_Rect corner{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
        benchmark::DoNotOptimize(pixel);
        SDL_RenderPresent(renderer_);
    }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string description_;
};

/// One frame's triangles in window pixels, mapped as the engine maps its visible area, in the
/// queue's batches, each call given only its own batch's vertices (indices counted from the
/// batch's first vertex); `textureOf` gives the SDL texture that stands for each engine picture.
class RawGeometry {
  public:
    RawGeometry(const engine::RenderQueue& drawn, const BenchWindow& window,
                const std::function<SDL_Texture*(const engine::Texture2D*)>& textureOf) {
        const engine::RenderQueue queue = drawn.flattened();  // kept geometry as plain batches
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const float scale = director->getViewScale();
        const float outputHeight = window.outputSize().height;
        for (const engine::Vertex& v : queue.vertices()) {
            vertices_.push_back({{(v.position.x - origin.x) * scale,
                                  outputHeight - (v.position.y - origin.y) * scale},
                                 {v.color.r, v.color.g, v.color.b, v.color.a},
                                 {v.u, v.v}});
        }
        indices_.resize(queue.indices().size());
        for (const engine::DrawCommand& command : queue.commands()) {
            if (command.kind != engine::CommandKind::Triangles) {
                continue;
            }
            for (uint32_t k = command.firstIndex; k < command.firstIndex + command.indexCount;
                 ++k) {
                indices_[k] = static_cast<int>(queue.indices()[k] - command.firstVertex);
            }
            batches_.push_back({textureOf(command.texture), static_cast<int>(command.firstVertex),
                                static_cast<int>(command.vertexCount),
                                static_cast<int>(command.firstIndex),
                                static_cast<int>(command.indexCount)});
        }
    }
    /// Draws the frame, as the engine's side draws one.
    void draw(const BenchWindow& window) const {
        window.clear();
        for (const Batch& batch : batches_) {
            SDL_RenderGeometry(window.renderer(), batch.texture,
                               vertices_.data() + batch.firstVertex, batch.vertexCount,
                               indices_.data() + batch.firstIndex, batch.indexCount);
        }
        window.finish();
    }
    std::size_t batches() const { return batches_.size(); }

  private:
    struct Batch {
        SDL_Texture* texture;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
    };
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

/// SDL textures of engine pictures as the engine's backend makes them for a renderer:
/// premultiplied with the premultiplied blend where custom blend modes exist (OpenGL), straight
/// alpha with SDL's own blend otherwise; filtered linearly either way. Made on first use, from the
/// pictures' own pixels (so from a director that has no backend of its own).
class RawTextures {
  public:
    explicit RawTextures(const BenchWindow& window) : renderer_(window.renderer()) {
        premultipliedBlend_ = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_RendererInfo info;
        premultiplied_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && std::strcmp(info.name, "software") != 0;
    }
    ~RawTextures() {
        for (const auto& entry : textures_) SDL_DestroyTexture(entry.second);
    }
    RawTextures(const RawTextures&) = delete;
    RawTextures& operator=(const RawTextures&) = delete;

    SDL_Texture* operator()(const engine::Texture2D* picture) {
        if (picture == nullptr || picture->getSurface() == nullptr) {
            return nullptr;
        }
        SDL_Texture*& texture = textures_[picture];
        if (texture != nullptr) {
            return texture;
        }
        auto* pixels = const_cast<SDL_Surface*>(picture->getSurface());
        if (premultiplied_) {
            texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        } else {
            SDL_Surface* straight = SDL_DuplicateSurface(pixels);
            for (int i = 0; i < straight->w * straight->h; ++i) {
                uint8_t* p = static_cast<uint8_t*>(straight->pixels) + 4 * i;
                for (int c = 0; c < 3 && p[3] != 0; ++c) {
                    p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
                }
            }
            texture = SDL_CreateTextureFromSurface(renderer_, straight);
            SDL_FreeSurface(straight);
        }
        SDL_SetTextureBlendMode(texture,
                                premultiplied_ ? premultipliedBlend_ : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

  private:
    SDL_Renderer* renderer_;
    SDL_BlendMode premultipliedBlend_;
    bool premultiplied_ = true;
    std::map<const engine::Texture2D*, SDL_Texture*> textures_;
};

/// Frames of the engine's draw and of the raw baseline of the same screen, taken in turns in one
/// loop so the machine's load weighs on both alike; each side's median frame (median_ms,
/// median_fps; raw_median_ms) and the ratio of the two (engine_over_raw) become counters.
template <typename EngineFrame, typename RawFrame>
void runPairedFrames(benchmark::State& state, EngineFrame&& engine, RawFrame&& raw) {
    std::vector<double> engineTimes;
    std::vector<double> rawTimes;
    const auto timed = [](auto&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    for (auto _ : state) {
        engineTimes.push_back(timed(engine));
        rawTimes.push_back(timed(raw));
    }
    const auto median = [](std::vector<double>& times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    if (engineTimes.empty()) {
        return;
    }
    const double engineMedian = median(engineTimes);
    const double rawMedian = median(rawTimes);
    state.counters["median_ms"] = engineMedian;
    state.counters["median_fps"] = engineMedian > 0. ? 1000. / engineMedian : 0.;
    state.counters["raw_median_ms"] = rawMedian;
    state.counters["engine_over_raw"] = rawMedian > 0. ? engineMedian / rawMedian : 0.;
}

/// The running scene drawn by the engine through its SDL backend against the raw baseline of
/// the same frame, in turns (runPairedFrames), `beforeFrame` run ahead of each engine frame; the
/// first frame of each side, which sends the pictures to the GPU, is left out. Adds the engine's
/// draw calls of its last frame (draw_calls).
inline void runEngineAgainstRaw(benchmark::State& state, const BenchWindow& window,
                                const std::function<void()>& beforeFrame) {
    constexpr float kFrame = 1.f / 60.f;
    engine::SdlRenderBackend backend(window.renderer());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderBackend(&backend);
    window.clear();
    director->mainLoop(kFrame);
    window.finish();
    {
        RawTextures textures(window);
        const RawGeometry raw(director->getLastRenderQueue(), window, std::ref(textures));
        raw.draw(window);
        runPairedFrames(
            state,
            [&] {
                window.clear();
                if (beforeFrame) beforeFrame();
                director->mainLoop(kFrame);
                window.finish();
            },
            [&] { raw.draw(window); });
    }
    state.counters["draw_calls"] = static_cast<double>(backend.getLastDrawCalls());
    director->setRenderBackend(nullptr);
}

}  // namespace bench
