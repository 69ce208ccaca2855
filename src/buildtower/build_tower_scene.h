// The build-tower round: the quick game's twin that builds a tower of the type ordered on the
// city map (pendingBuilding.towerId) to its fixed height, in five steps that each narrow the
// floors. A landing adds people instead of diamonds and a score; a step change only scrolls the
// sky. Whether the fifth step is complete or the tower fell and was not continued, the round
// ends in a result popup whose one button hands the building, with the floors and people
// actually earned, to the city map. Leaving by the pause popup stores nothing.
#pragma once

#include <string>

#include "stacking/stacking_round_scene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BuildTowerScene : public StackingRoundScene {
  public:
    /// A new round for the ordered tower; none when the order names no tower of the catalogue
    /// or the scene cannot be set up.
    static BuildTowerScene* createScene();
    bool init() override;
    /// The ordered tower's index.
    int towerId() const;
    std::string floorPicture(int blockIndex) const override;
    /// Ends the round: stores the building's floors and people in pendingBuilding, counts the
    /// round and shows the result popup. Once per round.
    void processAddBuilding();
    /// Home from the pause popup: back to the main menu, storing nothing.
    void exitToMainMenu() override;

    /// Floors landed in the whole round.
    int floorsBuilt = 0;
    /// The tower's height: the round is complete when floorsBuilt reaches it.
    int targetFloors = 0;
    /// People earned in the round.
    int populationEarned = 0;

    void initHub() override;
    void startNewGame() override;
    void processNextStep() override;
    void finishChangeStep() override;

    engine::Label* populationLabel = nullptr;
    engine::Label* towerNameLabel = nullptr;
    engine::Label* floorsLabel = nullptr;

  protected:
    AdsHelperListener* createAdsListener() override;
    void scoreLanding(float accuracy, engine::Sprite* landedFloor) override;
    // Every ending leads to the result popup.
    void onRoundLost() override;
    void onContinueRefused() override;

  private:
    void addTowerSection(engine::Node* bar, float W, float s);
    void showFloorsBuilt();
    void showPeopleLabel(int people, const engine::Vec2& at);
    void showResultPopup();

    friend BuildTowerScene* engine::create<BuildTowerScene>();
    BuildTowerScene() = default;
};
