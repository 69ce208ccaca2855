// What the engine's draw path costs on top of SDL itself: a frame of 1,000 sprites, 500 of them
// turning, drawn through the SDL software renderer, against the very same triangles handed straight
// to SDL_RenderGeometry. Compare the two lines of one run; the engine frame also runs the actions,
// the scene visit and the queue.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 1000;
constexpr int kTurning = 500;
constexpr int kPictures = 4;
constexpr int kPictureSide = 32;

/// A software renderer on its own surface.
struct SoftwareTarget {
    SoftwareTarget()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void clear() const {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

std::vector<engine::RefPtr<engine::Texture2D>> makePictures() {
    std::vector<engine::RefPtr<engine::Texture2D>> pictures;
    std::vector<uint8_t> pixels(kPictureSide * kPictureSide * 4);
    for (int k = 0; k < kPictures; ++k) {
        for (int i = 0; i < kPictureSide * kPictureSide; ++i) {
            pixels[i * 4 + 0] = static_cast<uint8_t>(60 * k + i % 97);
            pixels[i * 4 + 1] = static_cast<uint8_t>(i % 251);
            pixels[i * 4 + 2] = static_cast<uint8_t>(255 - 50 * k);
            pixels[i * 4 + 3] = (i / kPictureSide + i % kPictureSide) % 7 == 0 ? 128 : 255;
        }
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
        sprite->setPosition(20.f + static_cast<float>((i * 37) % (kWidth - 40)),
                            20.f + static_cast<float>((i * 53) % (kHeight - 40)));
        scene->addChild(sprite);
        if (i % (kSprites / kTurning) == 0) {
            sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
        }
    }
    return scene;
}

void setUpDirector() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(kWidth, kHeight);
    director->setFrameSize({kWidth, kHeight});
}

void BM_EngineFrame(benchmark::State& state) {
    setUpDirector();
    SoftwareTarget target;
    engine::SdlRenderBackend backend(target.renderer);
    engine::Director* director = engine::Director::getInstance();
    auto pictures = makePictures();
    director->runWithScene(makeScene(pictures));
    director->setRenderBackend(&backend);
    for (auto _ : state) {
        target.clear();
        director->mainLoop(1.f / 60.f);
        SDL_RenderFlush(target.renderer);
    }
    state.counters["draw_calls"] = static_cast<double>(backend.getLastDrawCalls());
    director->setRenderBackend(nullptr);
    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_RawGeometry(benchmark::State& state) {
    setUpDirector();
    SoftwareTarget target;
    engine::Director* director = engine::Director::getInstance();
    auto pictures = makePictures();
    director->runWithScene(makeScene(pictures));
    director->mainLoop(1.f / 60.f);  // the actions have turned the sprites once
    const engine::RenderQueue& queue = director->renderRunningScene();

    // One frame's triangles, already in pixels, as plain SDL vertices and one call per batch.
    std::vector<SDL_Texture*> textures;
    for (auto& picture : pictures) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(
            target.renderer, const_cast<SDL_Surface*>(picture->getSurface()));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(texture);
    }
    std::vector<SDL_Vertex> vertices;
    for (const engine::Vertex& v : queue.vertices()) {
        vertices.push_back({{v.position.x, kHeight - v.position.y},
                            {v.color.r, v.color.g, v.color.b, v.color.a},
                            {v.u, v.v}});
    }
    std::vector<int> indices(queue.indices().begin(), queue.indices().end());
    struct Batch {
        SDL_Texture* texture;
        int first;
        int count;
    };
    std::vector<Batch> batches;
    for (const engine::DrawCommand& command : queue.commands()) {
        std::size_t picture = 0;
        while (pictures[picture].get() != command.texture) ++picture;
        batches.push_back({textures[picture], static_cast<int>(command.firstIndex),
                           static_cast<int>(command.indexCount)});
    }
    for (auto _ : state) {
        target.clear();
        for (const Batch& batch : batches) {
            SDL_RenderGeometry(target.renderer, batch.texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data() + batch.first,
                               batch.count);
        }
        SDL_RenderFlush(target.renderer);
    }
    state.counters["draw_calls"] = static_cast<double>(batches.size());
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    director->reset();
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond);

}  // namespace
