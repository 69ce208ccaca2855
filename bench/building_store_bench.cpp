// The building table with a city of 25 buildings: a full read, and one insert (each call opens
// and closes the database and returns every row).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/game_data_manager.h"
#include "engine/storage/file_utils.h"

namespace {

constexpr int kCitySize = 25;

/// A fresh writable directory holding a table of 25 buildings.
std::string makeCity() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("stackvale-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir.string());
    GameDataManager* data = GameDataManager::GetInstance();
    data->loadBuildings();
    for (int i = 0; i < kCitySize; ++i) {
        data->insertBuilding({0, i % kTowerCount, i / 5, i % 5, 40, 400});
    }
    return dir.string();
}

void BM_LoadBuildings(benchmark::State& state) {
    const std::string dir = makeCity();
    for (auto _ : state) {
        BuildingListResult result = GameDataManager::GetInstance()->loadBuildings();
        benchmark::DoNotOptimize(result);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadBuildings)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_InsertBuilding(benchmark::State& state) {
    const std::string dir = makeCity();
    GameDataManager* data = GameDataManager::GetInstance();
    for (auto _ : state) {
        BuildingListResult result = data->insertBuilding({0, 3, 2, 2, 55, 550});
        state.PauseTiming();
        data->deleteBuilding(result.buildings.back().buildingId);  // back to 25
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InsertBuilding)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
