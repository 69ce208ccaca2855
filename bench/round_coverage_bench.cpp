// How many screens of pixels a frame of the quick game covers, as the perfect bot passes floors
// 10, 100 and 500: once as a GPU backend draws it (large, mostly clear pictures in the pieces
// that show anything) and once with every picture a whole quad, as SDL's software renderer and
// the headless backend draw it. Headless and timed by nothing: the figure is the pixels a
// renderer without a GPU of its own (a browser's software WebGL) shades and blends per frame.
// Quads are counted by their bounding boxes, clipped to the visible area; `blended` leaves out
// batches opaque everywhere, which a GPU backend draws without blending.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "desktop/autoplay/autoplay_bot.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/director.h"
#include "flow/scene_flow.h"
#include "headless_round_run.h"
#include "stacking/game_play_scene.h"

namespace {

class PiecesBackend : public engine::HeadlessRenderBackend {
  public:
    explicit PiecesBackend(bool pieces) : pieces_(pieces) {}
    bool prefersPictureStrips() const override { return pieces_; }

  private:
    bool pieces_;
};

struct Coverage {
    double screens = 0.0;
    double blended = 0.0;
};

Coverage coverageOf(const engine::RenderQueue& queue, const engine::Vec2& origin,
                    const engine::Size& size) {
    const std::vector<engine::Vertex>& vertices = queue.vertices();
    const std::vector<uint32_t>& indices = queue.indices();
    Coverage coverage;
    for (const engine::DrawCommand& command : queue.commands()) {
        if (command.kind != engine::CommandKind::Triangles) {
            continue;
        }
        bool opaque = command.texture == nullptr || command.texture->isOpaque();
        double area = 0.0;
        for (uint32_t k = command.firstIndex; k + 6 <= command.firstIndex + command.indexCount;
             k += 6) {
            float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
            for (uint32_t corner = k; corner < k + 6; ++corner) {
                const engine::Vertex& v = vertices[indices[corner]];
                opaque = opaque && v.color.a == 255;
                left = std::min(left, v.position.x);
                right = std::max(right, v.position.x);
                bottom = std::min(bottom, v.position.y);
                top = std::max(top, v.position.y);
            }
            const float w = std::min(right, origin.x + size.width) - std::max(left, origin.x);
            const float h = std::min(top, origin.y + size.height) - std::max(bottom, origin.y);
            area += w > 0.f && h > 0.f ? static_cast<double>(w) * h : 0.0;
        }
        const double screens = area / (static_cast<double>(size.width) * size.height);
        coverage.screens += screens;
        coverage.blended += opaque ? 0.0 : screens;
    }
    return coverage;
}

void BM_RoundCoverage(benchmark::State& state) {
    const int floor = static_cast<int>(state.range(0));
    const bool pieces = state.range(1) != 0;
    for (auto _ : state) {
        bench::HeadlessRoundRun run("stackvale-coverage-bench");
        PiecesBackend backend(pieces);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderBackend(&backend);
        director->runWithScene(createScene(SceneId::quickGame));
        AutoplayBot bot(AutoplayPlan(), 7);
        int reached = 0;
        for (long frame = 0; frame < 400000 && reached < floor; ++frame) {
            run.timedFrame();
            bot.frame();
            auto* scene = dynamic_cast<GamePlayScene*>(director->getRunningScene());
            reached = scene != nullptr ? scene->floorCount : reached;
        }
        if (reached < floor) {
            state.SkipWithError("the bot did not reach the floor");
            return;
        }
        const engine::RenderQueue frame = director->getLastRenderQueue().flattened();
        const Coverage coverage =
            coverageOf(frame, director->getVisibleOrigin(), director->getVisibleSize());
        state.counters["screens"] = coverage.screens;
        state.counters["blended_screens"] = coverage.blended;
        state.counters["vertices"] = static_cast<double>(frame.vertices().size());
    }
}
BENCHMARK(BM_RoundCoverage)
    ->ArgsProduct({{10, 100, 500}, {0, 1}})
    ->ArgNames({"floor", "pieces"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
