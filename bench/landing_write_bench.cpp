// The durable write a landing makes, measured apart from the landing frame it happens in: the
// diamonds stored in one replace of the settings file (write, flush, rename, flush of the folder)
// on a store holding what a played game holds, in a save folder on the temporary directory's
// disk. Beside it, how many durable writes the bot's landings make in a headless round (one each),
// and a round's end (four values) written as one batch against four writes one by one, as the
// game wrote it before.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "data/game_data_manager.h"
#include "desktop/autoplay/autoplay_bot.h"
#include "engine/scene/director.h"
#include "engine/storage/durable_write_hook.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "flow/scene_flow.h"
#include "headless_round_run.h"
#include "stacking/round_log.h"

namespace {

/// A save folder whose store holds every key a played game stores.
class PlayedStore {
  public:
    PlayedStore() : folder_(std::filesystem::temp_directory_path() / "stackvale-write-bench") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::FileUtils::getInstance()->setWritablePath(folder_.string());
        engine::KeyValueStore::getInstance()->reload();
        GameDataManager* data = GameDataManager::GetInstance();
        data->loadGameConfigures();
        data->toogleSoundStatus();
        data->toogleMusicStatus();
        data->turnOffFirstPlayStatus();
        data->claimFreeCoins(100);
        data->claimLuckyWheel(100);
        data->finishQuickGame(500, 40);
        data->saveSelectedThemeAndTower();
        data->saveDailyRewardData();
        data->resetLandTaxClaimTime();
        data->saveLandTaxAmount();
        data->saveMapSize();
        data->creditCoin(50000);
        data->unlockTower(1);
    }
    ~PlayedStore() { std::filesystem::remove_all(folder_); }
    PlayedStore(const PlayedStore&) = delete;
    PlayedStore& operator=(const PlayedStore&) = delete;

  private:
    std::filesystem::path folder_;
};

void BM_LandingDurableWrite(benchmark::State& state) {
    const PlayedStore store;
    GameDataManager* data = GameDataManager::GetInstance();
    for (auto _ : state) {
        data->creditCoin(10);  // what a landing's diamonds cost the frame they are stored in
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LandingDurableWrite)->Unit(benchmark::kMicrosecond);

/// A round's end: rounds, best score, best floor and diamonds; batched (1) or one by one (0).
void BM_RoundEndWrites(benchmark::State& state) {
    const PlayedStore store;
    GameDataManager* data = GameDataManager::GetInstance();
    engine::KeyValueStore* settings = engine::KeyValueStore::getInstance();
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (state.range(0) == 1) {
            engine::KeyValueBatch batch;
            data->finishQuickGame(1000 + round, 100 + round);
            data->creditCoin(10);
        } else {
            settings->setIntegerForKey("number_of_round_key", round);
            settings->setIntegerForKey("best_score_key", 1000 + round);
            settings->setIntegerForKey("best_floor_key", 100 + round);
            settings->setIntegerForKey("total_coin_key", 1000 + round);
        }
    }
}
BENCHMARK(BM_RoundEndWrites)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DurableWritesPerLanding(benchmark::State& state) {
    constexpr int kLandings = 30;
    constexpr long long kMostFrames = 60LL * 60 * 10;
    for (auto _ : state) {
        bench::HeadlessRoundRun run("stackvale-writes-per-landing-bench");
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(createScene(SceneId::quickGame));
        AutoplayBot bot(AutoplayPlan(), 7);
        run.timedFrame();  // the round begins, and its log with it
        int writes = 0;
        engine::setDurableWriteHook([&writes](int) { ++writes; });
        // Landings only: the floors a step change adds as a bonus land nowhere.
        const auto landed = [] { return static_cast<int>(RoundLog::current().landings.size()); };
        const int landingsAtStart = landed();
        int landings = 0;
        for (long long frame = 0; frame < kMostFrames && landings < kLandings; ++frame) {
            run.timedFrame();
            bot.frame();
            landings = landed() - landingsAtStart;
        }
        engine::setDurableWriteHook({});
        if (landings < kLandings) {
            state.SkipWithError("the bot did not land 30 floors");
        }
        state.counters["landings"] = landings;
        state.counters["durable_writes_per_landing"] =
            static_cast<double>(writes) / std::max(landings, 1);
    }
}
BENCHMARK(BM_DurableWritesPerLanding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
