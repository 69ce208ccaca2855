/*
 * Submits the best score and the city's people to two leaderboards. With the service off it
 * returns without calling onSubmitted. loadBuildings also refreshes the stored income on the way;
 * if it fails, the people are submitted as 0.
 */
#include <utility>

#include "data/city_census.h"
#include "data/game_data_manager.h"
#include "service/tov_hub_service.h"

void GameDataManager::commitAllBest(std::function<void()> onSubmitted) {
    TovHubService* service = TovHubService::GetInstance();
    if (!service->getServiceStatus()) {
        return;
    }
    const BuildingListResult result = loadBuildings();
    // The people the city shows: foreign rows count for nothing here either.
    const int population =
        result.ok ? takeCensus(buildingsOnLand(result.buildings, mapSize)).population : 0;
    service->requestSubmitAndForgetPlayerRecords(
        {
            PlayerRecord{0, leaderboardDefs[0].id, bestScore},
            PlayerRecord{0, leaderboardDefs[1].id, population},
        },
        std::move(onSubmitted));
}
