// Resampling an effect for a new pitch happens on the first play at that pitch, on the main
// thread, so it must stay well under a frame for the game's short effects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/pitch_resampler.h"

namespace {

void BM_ResampleStereoEffect(benchmark::State& state) {
    const std::size_t frames = static_cast<std::size_t>(state.range(0));
    std::vector<int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.01));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::resampleForPitch(samples.data(), frames, 2, 1.37f));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames));
}
// A quarter second and two seconds of 44.1 kHz sound.
BENCHMARK(BM_ResampleStereoEffect)->Arg(11025)->Arg(88200)->Unit(benchmark::kMicrosecond);

}  // namespace
