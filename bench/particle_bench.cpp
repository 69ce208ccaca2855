// One frame of the largest effect the game shows: the 800-particle double-diamond burst, stepped
// and drawn into a render queue.
#include <benchmark/benchmark.h>

#include "engine/base/ref.h"
#include "engine/render/render_queue.h"
#include "engine/widgets/particle_system.h"

namespace {

void BM_ParticleBurstFrame(benchmark::State& state) {
    engine::RefPtr<engine::ParticleSystem> burst =
        engine::ParticleSystem::createWithTotalParticles(800);
    burst->setEmissionRate(1600.f);
    burst->setLife(60.f);  // every particle stays alive for the whole run
    burst->setSpeed(200.f);
    burst->setAngleVar(180.f);
    burst->setGravity({0.f, -100.f});
    for (int i = 0; i < 60; ++i) {
        burst->update(1.f / 60.f);
    }
    engine::RenderQueue queue;
    for (auto _ : state) {
        burst->update(1.f / 60.f);
        queue.clear();
        burst->visit(queue, engine::AffineTransform::identity());
        benchmark::DoNotOptimize(queue.vertices().data());
    }
    state.counters["particles"] = burst->getParticleCount();
}
BENCHMARK(BM_ParticleBurstFrame);

}  // namespace
