// The build-tower round's HUD: the tower's progress frame, the diamond counter, the population
// counter, and the bottom bar whose right section names the tower and counts its floors.
#include <string>

#include "buildtower/build_tower_scene.h"
#include "catalogue/catalogue.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

void BuildTowerScene::initHub() {
    const float u = layout.unit;

    buildProgressFrame("tower_building_progress_bottom.png", "tower_building_progress.png",
                       "tower_building_progress_top.png", engine::Size(1.25f * u, 12.f * u),
                       9.5f * u);

    populationLabel = buildTopBar("population_placeholder.png");

    buildBottomBar(
        [this](engine::Node* bar, float W, float s, float) { addTowerSection(bar, W, s); });
}

void BuildTowerScene::addTowerSection(engine::Node* bar, float W, float s) {
    towerNameLabel = engine::Label::createWithTTF(towerNames[towerId()], kFont, 8);
    towerNameLabel->setPosition(W - s / 2.f, 2.25f * layout.unit);
    bar->addChild(towerNameLabel, 2);
    floorsLabel = engine::Label::createWithTTF("0/0", kFont, 10);
    floorsLabel->setPosition(W - s / 2.f, layout.unit);
    bar->addChild(floorsLabel, 2);
}
