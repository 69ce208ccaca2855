// Fixture for scene tests of the build-tower round: the round player's screen, store, adverts
// and helpers, with a build-tower round of an ordered tower as the round, and readers for the
// popups it opened and the labels it shows.
#pragma once

#include <algorithm>
#include <string>

#include "ads/ads_helper.h"
#include "buildtower/build_tower_scene.h"
#include "data/game_data_manager.h"
#include "engine/widgets/label.h"
#include "stacking/round_log.h"
#include "tests/support/round_player_fixture.h"

namespace stackvale::test {

class BuildTowerTest : public RoundPlayerTest {
  protected:
    /// The city map's order for tower `towerId`, as it stands when the round starts.
    static Building orderFor(int towerId) {
        Building order;
        order.towerId = towerId;
        order.col = -1;
        order.population = 0;
        return order;
    }
    /// Orders tower `towerId` and starts its round; with `fillRate` 1 a rewarded video is loaded
    /// a second later, with 0 never.
    BuildTowerScene* startRound(int towerId, double fillRate) {
        GameDataManager::GetInstance()->pendingBuilding = orderFor(towerId);
        installAdNetwork(fillRate);
        BuildTowerScene* round = BuildTowerScene::createScene();
        runFirstScene(round);
        return round;
    }
    static bool opened(const std::string& name) {
        const auto& popups = RoundLog::current().popups;
        return std::find(popups.begin(), popups.end(), name) != popups.end();
    }
    bool waitForPopup(const std::string& name, double seconds = 20.0) {
        return runUntil([name] { return opened(name); }, seconds);
    }
    static bool videoLoaded() { return AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED; }
    /// Lands a floor, waits for a video to load, then lets a floor fall out: the danger popup
    /// opens.
    bool landThenFallIntoDanger() {
        return landPerfectly() && runUntil(videoLoaded, 3.0) && dropToFall() &&
               waitForPopup("danger");
    }
    /// The result popup and the order as the city map will find them: `floors` floors and
    /// `people` people of the running round's tower.
    void expectFinishedBuilding(int floors, int people) const {
        auto* round = dynamic_cast<BuildTowerScene*>(runningRound());
        ASSERT_NE(round, nullptr);
        const std::string target = std::to_string(round->targetFloors);
        EXPECT_EQ(textOf("resultFloorsLabel"), std::to_string(floors) + " / " + target + " floors");
        EXPECT_EQ(textOf("resultPeopleLabel"),
                  std::to_string(people) + " / " + target + "0 people");
        const Building& building = GameDataManager::GetInstance()->pendingBuilding;
        EXPECT_EQ(building.towerId, round->towerId());
        EXPECT_EQ(building.floors, floors);
        EXPECT_EQ(building.population, people);
    }
    /// The text of the named label; empty when there is none.
    std::string textOf(const std::string& name) const {
        const auto* label = dynamic_cast<engine::Label*>(findNode(name));
        return label != nullptr ? label->getString() : "";
    }
};

}  // namespace stackvale::test
