// Cost of the sky as the tower rises: one scroll of a point (what the round does each frame while
// it settles a floor) and one frame with the sky's pictures animating, after 20 and after 1,000
// floors, at each step's decoration. The sky keeps two layers, so both should stay flat.
#include <benchmark/benchmark.h>

#include "engine/base/clock.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "stacking/scene_background.h"

namespace {

constexpr float kWidth = 1080.f;
constexpr float kHeight = 1920.f;
constexpr float kUnit = kWidth / 20.f;
constexpr float kFloorHeight = 4.f * kUnit;

/// A sky that has followed a tower of `floors` floors at decoration `step`.
struct RisenSky {
    RisenSky(int step, int floors) {
        engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
        engine::Clock::setManual(1'700'000'000.0);
        engine::Director::getInstance()->reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        sky = new SceneBackground(scene, 0, {kWidth, kHeight}, {0.f, 0.f}, kHeight, kUnit);
        sky->updateCurrentStep(step);
        for (int i = 0; i < floors; ++i) {
            sky->scrollDown(kFloorHeight);
        }
    }
    ~RisenSky() {
        delete sky;
        engine::Director::getInstance()->reset();
    }
    engine::Scene* scene;
    SceneBackground* sky;
};

int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

void BM_SkyScrollOnePoint(benchmark::State& state) {
    RisenSky risen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        risen.sky->scrollDown(1.f);
    }
    state.counters["layers"] = static_cast<double>(risen.sky->gradientLayers.size());
}
BENCHMARK(BM_SkyScrollOnePoint)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {20, 1000}})
    ->ArgNames({"step", "floors"})
    ->Unit(benchmark::kMicrosecond);

void BM_SkyFrame(benchmark::State& state) {
    RisenSky risen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    constexpr float kFrame = 1.f / 60.f;
    for (auto _ : state) {
        engine::Clock::advance(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    state.counters["nodes"] = countNodes(risen.scene);
}
BENCHMARK(BM_SkyFrame)
    ->ArgsProduct({{0, 4}, {20, 1000}})
    ->ArgNames({"step", "floors"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
