#include <utility>

#include "data/game_data_manager.h"
#include "service/tov_hub_service.h"

void GameDataManager::commitAllBest(std::function<void()> onSubmitted) {
    TovHubService* service = TovHubService::GetInstance();
    if (!service->getServiceStatus()) {
        return;
    }
    int population = 0;
    const BuildingListResult result = loadBuildings();
    if (result.ok) {
        for (const Building& b : result.buildings) {
            population += b.population;
        }
    }
    service->requestSubmitAndForgetPlayerRecords(
        {
            PlayerRecord{0, leaderboardDefs[0].id, bestScore},
            PlayerRecord{0, leaderboardDefs[1].id, population},
        },
        std::move(onSubmitted));
}
