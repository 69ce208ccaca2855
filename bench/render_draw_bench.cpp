// What the engine's draw path costs on top of SDL itself: a frame of 1,000 sprites, 500 of them
// turning, drawn as the desktop program draws it (the 1080x1920 design area in its 540x960
// window, on SDL's OpenGL renderer; the software renderer as a second case), against the very
// same triangles, already in window pixels, handed straight to SDL_RenderGeometry on the same
// renderer with the same pictures, blend mode and filtering. The engine frame also runs the
// actions, the scene visit and the queue. Each frame on either side reads one pixel back, which
// waits for the drawing to be done, and is presented. Compare the two lines of one renderer.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/render_draw_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_window.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kDesignWidth = 1080;
constexpr int kDesignHeight = 1920;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kSprites = 1000;
constexpr int kTurning = 500;
constexpr int kPictures = 4;
constexpr int kPictureSide = 64;

using bench::BenchWindow;
using bench::Renderer;

/// The pictures' straight-alpha RGBA bytes, some of them half transparent.
std::vector<std::vector<uint8_t>> picturePixels() {
    std::vector<std::vector<uint8_t>> pictures(kPictures);
    for (int k = 0; k < kPictures; ++k) {
        std::vector<uint8_t>& pixels = pictures[static_cast<std::size_t>(k)];
        pixels.resize(kPictureSide * kPictureSide * 4);
        for (int i = 0; i < kPictureSide * kPictureSide; ++i) {
            pixels[i * 4 + 0] = static_cast<uint8_t>(60 * k + i % 97);
            pixels[i * 4 + 1] = static_cast<uint8_t>(i % 251);
            pixels[i * 4 + 2] = static_cast<uint8_t>(255 - 50 * k);
            pixels[i * 4 + 3] = (i / kPictureSide + i % kPictureSide) % 7 == 0 ? 128 : 255;
        }
    }
    return pictures;
}

std::vector<engine::RefPtr<engine::Texture2D>> makePictures() {
    std::vector<engine::RefPtr<engine::Texture2D>> pictures;
    for (const std::vector<uint8_t>& pixels : picturePixels()) {
        pictures.emplace_back(
            engine::Texture2D::createWithPixels(pixels.data(), kPictureSide, kPictureSide));
    }
    return pictures;
}

/// A scene of sprites in a grid, grouped by picture as a game groups its layers.
engine::Scene* makeScene(const std::vector<engine::RefPtr<engine::Texture2D>>& pictures) {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = engine::Sprite::createWithTexture(
            pictures[static_cast<std::size_t>(i * kPictures / kSprites)].get());
        sprite->setPosition(40.f + static_cast<float>((i * 37) % (kDesignWidth - 80)),
                            40.f + static_cast<float>((i * 53) % (kDesignHeight - 80)));
        scene->addChild(sprite);
        if (i % (kSprites / kTurning) == 0) {
            sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
        }
    }
    return scene;
}

void setUpDirector(const BenchWindow& window) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setFrameSize(window.outputSize());
}

void BM_EngineFrame(benchmark::State& state, Renderer kind) {
    BenchWindow window(kind, kWindowWidth, kWindowHeight);
    if (window.renderer() == nullptr) {
        state.SkipWithError(("no renderer: " + std::string(SDL_GetError())).c_str());
        return;
    }
    setUpDirector(window);
    engine::SdlRenderBackend backend(window.renderer());
    engine::Director* director = engine::Director::getInstance();
    auto pictures = makePictures();
    director->runWithScene(makeScene(pictures));
    director->setRenderBackend(&backend);
    window.clear();
    director->mainLoop(1.f / 60.f);  // uploads the pictures
    window.finish();
    for (auto _ : state) {
        window.clear();
        director->mainLoop(1.f / 60.f);
        window.finish();
    }
    state.counters["draw_calls"] = static_cast<double>(backend.getLastDrawCalls());
    state.SetLabel(window.description());
    director->setRenderBackend(nullptr);
    director->reset();
}

void BM_RawGeometry(benchmark::State& state, Renderer kind) {
    BenchWindow window(kind, kWindowWidth, kWindowHeight);
    if (window.renderer() == nullptr) {
        state.SkipWithError(("no renderer: " + std::string(SDL_GetError())).c_str());
        return;
    }
    setUpDirector(window);
    engine::Director* director = engine::Director::getInstance();
    auto pictures = makePictures();
    director->runWithScene(makeScene(pictures));
    director->mainLoop(1.f / 60.f);  // the actions have turned the sprites once
    const engine::RenderQueue& queue = director->renderRunningScene();

    // The pictures as the engine's backend hands them to this renderer: premultiplied with the
    // premultiplied blend where custom blend modes exist (OpenGL), straight alpha with SDL's
    // own blend otherwise; filtered linearly either way.
    SDL_Renderer* renderer = window.renderer();
    const SDL_BlendMode premultipliedBlend = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const bool premultiplied = kind == Renderer::OpenGl;
    std::vector<std::vector<uint8_t>> straight = picturePixels();
    std::vector<SDL_Texture*> textures;
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        SDL_Surface* straightSurface =
            SDL_CreateRGBSurfaceWithFormatFrom(straight[k].data(), kPictureSide, kPictureSide, 32,
                                               kPictureSide * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(
            renderer,
            premultiplied ? const_cast<SDL_Surface*>(pictures[k]->getSurface()) : straightSurface);
        SDL_FreeSurface(straightSurface);
        SDL_SetTextureBlendMode(texture, premultiplied ? premultipliedBlend : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures.push_back(texture);
    }

    const bench::RawGeometry frame(queue, window, [&](const engine::Texture2D* texture) {
        std::size_t picture = 0;
        while (pictures[picture].get() != texture) ++picture;
        return textures[picture];
    });
    const auto draw = [&] { frame.draw(window); };
    draw();  // as the engine's side, the first frame is not counted
    for (auto _ : state) {
        draw();
    }
    state.counters["draw_calls"] = static_cast<double>(frame.batches());
    state.SetLabel(window.description());
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    director->reset();
}

BENCHMARK_CAPTURE(BM_EngineFrame, opengl, Renderer::OpenGl)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawGeometry, opengl, Renderer::OpenGl)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineFrame, software, Renderer::Software)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RawGeometry, software, Renderer::Software)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
