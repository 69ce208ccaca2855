// What a changing label costs: the diamond counter and the score change every landing, and each
// change measures at once and renders the text on its next draw.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/ref.h"
#include "engine/storage/file_utils.h"
#include "engine/widgets/label.h"

namespace {

engine::RefPtr<engine::Label> counterLabel(float outline) {
    engine::FileUtils::getInstance()->setAssetRoot(STACKVALE_ASSET_DIR);
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithTTF("0", "fonts/BradBunR.ttf", 30.f);
    if (outline > 0.f) {
        label->enableOutline({255, 255, 255, 255}, outline);
    }
    return label;
}

void BM_LabelMeasure(benchmark::State& state) {
    engine::RefPtr<engine::Label> label = counterLabel(0.f);
    int value = 0;
    for (auto _ : state) {
        label->setString(std::to_string(1000000 + value++));
        benchmark::DoNotOptimize(label->getContentSize());
    }
}
BENCHMARK(BM_LabelMeasure);

void BM_LabelMeasureAndRender(benchmark::State& state) {
    engine::RefPtr<engine::Label> label = counterLabel(static_cast<float>(state.range(0)));
    int value = 0;
    for (auto _ : state) {
        label->setString(std::to_string(1000000 + value++));
        benchmark::DoNotOptimize(label->getTexture());
    }
}
BENCHMARK(BM_LabelMeasureAndRender)->Arg(0)->Arg(2);

}  // namespace
