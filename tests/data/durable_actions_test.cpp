// Every player action that changes several stored values, killed at each of its durable writes in
// turn: a relaunch on the same folder finds the action whole or not begun (or, for an action of
// several steps, after a whole step), never half of one. Diamonds change by the action's full
// amount or not at all, and a building that was built stands exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_data_manager.h"
#include "engine/base/clock.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/headless_env.h"
#include "tests/support/kill_at_write.h"

namespace {

using Step = std::function<void(GameDataManager*)>;

GameDataManager* data() {
    return GameDataManager::GetInstance();
}

/// What a fresh start of the game makes of the save folder: the store read, a finished building
/// restored or recognised as placed, and the table read (which recomputes the income).
void relaunch() {
    engine::KeyValueStore::getInstance()->reload();
    data()->pendingBuilding = Building{};
    data()->loadGameConfigures();
    data()->restorePendingBuilding();
}

/// Everything an action may change, as a relaunch finds it.
std::string progress() {
    relaunch();
    const std::vector<Building> rows = data()->loadBuildings().buildings;
    GameDataManager* d = data();
    std::ostringstream text;
    text << "coins " << d->totalCoin << ", rounds " << d->numberOfRound << ", best " << d->bestScore
         << "/" << d->bestFloor << ", land " << d->mapSize << ", free coins at " << d->freeCoinTime
         << ", wheel at " << d->luckyWheelTime << ", claimed at " << d->landTaxClaimTime
         << ", income " << d->landTaxAmount << ", unlocked";
    for (const TowerState& tower : d->towerStates) {
        text << (tower.unlocked ? " 1" : " 0");
    }
    text << ", pending " << d->pendingBuilding.towerId << ":" << d->pendingBuilding.floors << ":"
         << d->pendingBuilding.population << ", rows";
    for (const Building& b : rows) {
        text << " [" << b.buildingId << " " << b.towerId << " " << b.row << "," << b.col << " "
             << b.floors << " " << b.population << "]";
    }
    return text.str();
}

struct Action {
    const char* name;
    Step setUp;
    std::vector<Step> steps;  ///< what the player does, in order (each may write several times)
};

class DurableActionsTest : public stackvale::test::EngineTest {
  protected:
    /// A new save folder holding what `setUp` stores; the game's memory as after that.
    void freshFolder(const Action& action) {
        engine::FileUtils::getInstance()->setWritablePath(
            stackvale::test::makeTempDirectory("durable"));
        engine::KeyValueStore::getInstance()->reload();
        relaunch();
        data()->loadBuildings();
        action.setUp(data());
    }

    /// The progress after each whole step, the first entry before any.
    std::vector<std::string> wholeSteps(const Action& action) {
        freshFolder(action);
        std::vector<std::string> states = {progress()};
        for (std::size_t done = 1; done <= action.steps.size(); ++done) {
            freshFolder(action);
            for (std::size_t s = 0; s < done; ++s) {
                action.steps[s](data());
            }
            states.push_back(progress());
        }
        return states;
    }

    /// Kills the action at each of its writes in turn; returns the number of writes it made.
    int killAtEveryWrite(const Action& action) {
        const std::vector<std::string> whole = wholeSteps(action);
        for (int write = 1; write <= stackvale::test::kMostWritesOfOneAction; ++write) {
            SCOPED_TRACE("killed before write " + std::to_string(write));
            freshFolder(action);
            const bool killed = stackvale::test::runKilledAtWrite(write, [&action] {
                for (const Step& step : action.steps) {
                    step(data());
                }
            });
            const std::string found = progress();
            EXPECT_NE(std::find(whole.begin(), whole.end(), found), whole.end())
                << "half an action survived: " << found;
            if (!killed) {
                EXPECT_EQ(found, whole.back()) << "the whole action ran";
                return write - 1;
            }
        }
        ADD_FAILURE() << "the action made more writes than any action should";
        return 0;
    }
};

TEST_F(DurableActionsTest, EveryActionSurvivesAKillAtAnyOfItsWritesWholeOrNotAtAll) {
    const auto coins = [](int amount) {
        return [amount](GameDataManager* d) {
            d->totalCoin = amount;
            d->saveCoin();
        };
    };
    const Action actions[] = {
        {"tower unlocked", coins(40000), {[](GameDataManager* d) { d->unlockTower(3); }}},
        {"land grown", coins(900), {[](GameDataManager* d) { d->growLand(850); }}},
        {"free diamonds", coins(1000), {[](GameDataManager* d) { d->claimFreeCoins(200); }}},
        {"lucky wheel", coins(1000), {[](GameDataManager* d) { d->claimLuckyWheel(5000); }}},
        {"quick game ended and its reward paid",
         coins(1000),
         {[](GameDataManager* d) { d->finishQuickGame(57, 12); },
          [](GameDataManager* d) { d->creditCoin(30); },
          [](GameDataManager* d) { d->saveBest(); }}},
        {"theme and tower chosen", coins(1000), {[](GameDataManager* d) {
             d->selectedTower = 2;
             d->selectedTheme = 4;
             d->saveSelectedThemeAndTower();
         }}},
        {"daily income claimed",
         [](GameDataManager* d) {
             d->insertBuilding({0, 1, 0, 0, 50, 400});
             d->landTaxClaimTime = engine::Clock::nowSeconds() - 2 * 86400;
             engine::KeyValueStore::getInstance()->setDoubleForKey(
                 "land_tax_claim_time_key", static_cast<double>(d->landTaxClaimTime));
         },
         {[](GameDataManager* d) { d->checkLandTax(); }}},
        {"tower built and placed",
         [](GameDataManager* d) {
             d->insertBuilding({0, 0, 0, 0, 40, 300});
             d->pendingBuilding = orderedBuilding(2);
         },
         {[](GameDataManager* d) { d->finishBuildTower(30, 250); },
          [](GameDataManager* d) {
              d->pendingBuilding.row = 1;
              d->pendingBuilding.col = 1;
              d->placePendingBuilding();
          }}},
        {"building demolished",
         [](GameDataManager* d) {
             d->insertBuilding({0, 0, 0, 0, 40, 300});
             d->insertBuilding({0, 3, 1, 1, 50, 500});
             d->loadBuildings();
         },
         {[](GameDataManager* d) { d->deleteBuilding(2); }}},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        EXPECT_GE(killAtEveryWrite(action), 1);
    }
}

// Placing spans the table and the settings: killed between the two, the relaunch finds the row
// and forgets the waiting building; killed before the row, the building waits and is placed once.
TEST_F(DurableActionsTest, ABuiltTowerKilledAnywhereInItsPlacingEndsUpStandingExactlyOnce) {
    const Action build = {"built",
                          [](GameDataManager* d) { d->pendingBuilding = orderedBuilding(4); },
                          {[](GameDataManager* d) { d->finishBuildTower(20, 180); },
                           [](GameDataManager* d) {
                               d->pendingBuilding.row = 2;
                               d->pendingBuilding.col = 3;
                               d->placePendingBuilding();
                           }}};
    for (int write = 1; write <= stackvale::test::kMostWritesOfOneAction; ++write) {
        SCOPED_TRACE("killed before write " + std::to_string(write));
        freshFolder(build);
        const bool killed = stackvale::test::runKilledAtWrite(write, [&build] {
            for (const Step& step : build.steps) {
                step(data());
            }
        });
        relaunch();
        const bool built = data()->numberOfRound == 1;
        if (isFinishedBuilding(data()->pendingBuilding)) {
            // The city map places a waiting building when it opens.
            data()->pendingBuilding.row = 0;
            data()->pendingBuilding.col = 0;
            EXPECT_TRUE(data()->placePendingBuilding().ok);
            relaunch();
        }
        int standing = 0;
        for (const Building& b : data()->loadBuildings().buildings) {
            standing += b.towerId == 4 && b.floors == 20 && b.population == 180 ? 1 : 0;
        }
        EXPECT_EQ(standing, built ? 1 : 0);
        EXPECT_FALSE(isFinishedBuilding(data()->pendingBuilding));
        if (!killed) {
            EXPECT_TRUE(built);
            break;
        }
    }
}

}  // namespace
