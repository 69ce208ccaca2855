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
    const float top = layout.visibleOrigin.y + layout.visibleSize.height;

    buildProgressFrame("tower_building_progress_bottom.png", "tower_building_progress.png",
                       "tower_building_progress_top.png", engine::Size(1.25f * u, 12.f * u),
                       9.5f * u);

    diamondCounter.build(
        this,
        engine::Vec2(layout.visibleOrigin.x + layout.visibleSize.width - 4.5f * u, top - 2.25f * u),
        u, CoinIconPlacement::Beside);

    engine::Sprite* population = engine::Sprite::create("population_placeholder.png");
    population->setContentSize(engine::Size(8.f * u, 1.5f * u));
    population->setPosition(layout.visibleOrigin.x + 4.5f * u, top - 2.25f * u);
    addChild(population, 10);
    populationLabel = engine::Label::createWithTTF("0", kFont, 7);
    populationLabel->setPosition(4.f * u, 0.75f * u);
    population->addChild(populationLabel);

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
