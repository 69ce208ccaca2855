// Cost of one frame of a scene of 1,000 nodes, 500 of them running actions of every common kind,
// on the headless clock: the actions and the visit that works out every node's transform and
// builds the draw queue (handed to a backend that draws nothing). Reports the median, the 99th
// percentile and the longest of the per-frame times besides Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/base/clock.h"
#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

constexpr int kGroups = 100;  // parents, each with nine children: 1,000 nodes
constexpr int kChildrenPerGroup = 9;
constexpr int kAnimatedNodes = 500;

// One of a handful of looping animations of the kinds the game's scenes run.
Action* animationFor(int i) {
    switch (i % 5) {
        case 0:
            return RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {40.f, 0.f}),
                                                          MoveBy::create(0.5f, {-40.f, 0.f})));
        case 1:
            return RepeatForever::create(RotateBy::create(2.f, 360.f));
        case 2:
            return RepeatForever::create(
                Sequence::create(FadeTo::create(0.5f, 32), FadeTo::create(1.f, 255)));
        case 3:
            return RepeatForever::create(
                Spawn::create(EaseInOut::create(ScaleTo::create(0.3f, 1.5f), 2.f),
                              TintBy::create(0.1f, 20, 0, 0)));
        default:
            return RepeatForever::create(
                Sequence::create(BezierBy::create(0.5f, {{0.f, 0.f}, {20.f, -40.f}, {40.f, 0.f}}),
                                 DelayTime::create(0.01f), CallFunc::create([] {}),
                                 MoveBy::create(0.2f, {-40.f, 0.f})));
    }
}

Scene* buildScene() {
    Scene* scene = Scene::create();
    for (int g = 0; g < kGroups; ++g) {
        Node* parent = Node::create();
        parent->setPosition(static_cast<float>(g % 10) * 100.f, static_cast<float>(g / 10) * 180.f);
        scene->addChild(parent, g % 3);
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            Node* child = Node::create();
            child->setContentSize({40.f, 40.f});
            child->setPosition(static_cast<float>(c) * 10.f, 0.f);
            parent->addChild(child, c % 2 == 0 ? -1 : 1);
        }
    }
    // Every other node animates, parents and children alike.
    std::vector<Node*> nodes;
    for (Node* parent : scene->getChildren()) {
        nodes.push_back(parent);
        nodes.insert(nodes.end(), parent->getChildren().begin(), parent->getChildren().end());
    }
    for (std::size_t i = 0; i < nodes.size(); i += nodes.size() / kAnimatedNodes) {
        nodes[i]->runAction(animationFor(static_cast<int>(i / 2)));
    }
    return scene;
}

/// Takes the frame's queue and draws nothing, so the frame still visits the whole scene.
class NoDrawBackend : public RenderBackend {
  public:
    void present(const RenderQueue&, const Vec2&, const Size&) override {}
};

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                     samples.end());
    return samples[index];
}

void BM_SceneUpdate(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    NoDrawBackend backend;
    director->setRenderBackend(&backend);
    Clock::setManual(1'700'000'000.0);
    director->runWithScene(buildScene());
    const float dt = 1.f / 60.f;
    for (int i = 0; i < 60; ++i) director->mainLoop(dt);  // settle the pools and first steps
    if (director->getActionManager()->getNumberOfRunningActions() != kAnimatedNodes) {
        state.SkipWithError("unexpected number of running actions");
        director->setRenderBackend(nullptr);
        return;
    }

    std::vector<double> frameMicros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Clock::advance(dt);
        director->mainLoop(dt);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frameMicros.push_back(took.count() * 1e6);
    }
    state.counters["median_us"] = percentile(frameMicros, 0.5);
    state.counters["p99_us"] = percentile(frameMicros, 0.99);
    state.counters["max_us"] =
        frameMicros.empty() ? 0.0 : *std::max_element(frameMicros.begin(), frameMicros.end());
    state.counters["frames"] = static_cast<double>(frameMicros.size());
    director->setRenderBackend(nullptr);
    director->reset();
    Clock::setReal();
}
BENCHMARK(BM_SceneUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
