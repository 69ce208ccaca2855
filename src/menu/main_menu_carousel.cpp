// The tower window: the icon slides out of the round window, changes half-way and slides back in;
// a locked tower shows its icon raised, the lock over it and its price in diamonds below.
#include <string>

#include "data/game_data_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"
#include "ui/node_sizing.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
// Time for one way, out or in; a whole change of tower takes twice this.
constexpr float kHalfSlideSeconds = 0.25f;
}  // namespace

// Leaves to the left and comes back from the right, 8 units either side of the resting place at 4.
// currentTower is not changed here: the half-way step shows whatever it holds by then.
void MainMenuScene::nextTower() {
    slideTower({-4.f * layout.unit, 4.f * layout.unit}, {12.f * layout.unit, 4.f * layout.unit});
}

void MainMenuScene::backTower() {
    slideTower({12.f * layout.unit, 4.f * layout.unit}, {-4.f * layout.unit, 4.f * layout.unit});
}

// The arrows go off here and come back on at the half-way point, when changeTower calls
// updateStartButtonStatus; dropping that call would leave them off. The callback copies `entry`,
// since the caller's temporary is gone by the time it runs.
void MainMenuScene::slideTower(const engine::Vec2& exit, const engine::Vec2& entry) {
    setArrowsEnabled(false);
    iconHolder->runAction(engine::Sequence::create(
        engine::MoveTo::create(kHalfSlideSeconds, exit),
        engine::CallFunc::create([this, entry] { changeTower(entry); }),
        engine::MoveTo::create(kHalfSlideSeconds,
                               engine::Vec2(4.f * layout.unit, 4.f * layout.unit))));
}

// Runs while the icon is out at `exit`, so neither the new picture nor the jump to the other side
// is seen.
void MainMenuScene::changeTower(const engine::Vec2& entry) {
    updateStartButtonStatus();
    fillIconHolder();
    iconHolder->setPosition(entry);
}

void MainMenuScene::fillIconHolder() {
    const float u = layout.unit;
    iconHolder->removeAllChildrenWithCleanup(true);
    // The index is not checked, so currentTower must be from 0 to kTowerCount - 1.
    const TowerState& tower =
        GameDataManager::GetInstance()->towerStates[static_cast<std::size_t>(currentTower)];
    engine::Sprite* icon = engine::Sprite::create(tower.iconPath);
    icon->setName("towerIcon");
    icon->setContentSize(engine::Size(3.6f * u, 4.f * u));
    iconHolder->addChild(icon);
    if (tower.unlocked) {
        icon->setPosition(4.f * u, 4.f * u);
        return;
    }
    icon->setPosition(4.f * u, 5.f * u);
    engine::Sprite* lock = engine::Sprite::create("tower_locked.png");
    lock->setName("towerLock");
    lock->setContentSize(engine::Size(8.f * u, 8.f * u));
    lock->setPosition(4.f * u, 4.f * u);
    iconHolder->addChild(lock);

    // The diamond and the number after it stand centred together under the icon.
    engine::Sprite* diamond = engine::Sprite::create("hub/coin_flight.png");
    diamond->setContentSize(engine::Size(u, u));
    float labelWidth = 0.f;
    // Without a label the width stays 0 and the diamond stands alone in the centre.
    if (engine::Label* price =
            engine::Label::createWithTTF(std::to_string(tower.price), kFont, 10.f)) {
        price->setName("priceLabel");
        price->setAnchorPoint({0.f, 0.5f});
        price->setPosition(u, 0.5f * u);
        // As a child of the diamond, the price starts at its right edge and moves with it.
        diamond->addChild(price);
        labelWidth = price->getContentSize().width;
    }
    // Half the label's width to the left centres the pair: with a label 2 units wide the diamond's
    // centre is at 3, and the two together span 2.5 to 5.5, around 4.
    diamond->setPosition(4.f * u - labelWidth / 2.f, 2.f * u);
    iconHolder->addChild(diamond);
}

void MainMenuScene::updateStartButtonStatus() {
    const bool unlocked = GameDataManager::GetInstance()
                              ->towerStates[static_cast<std::size_t>(currentTower)]
                              .unlocked;
    if (quickGameButton != nullptr) {
        quickGameButton->loadTextureNormal(unlocked ? "btn_quick_game.png" : "btn_buy_tower.png");
        // Scaled after the picture is loaded, so the button is 3 units high with either one.
        scaleToHeight(quickGameButton, 3.f * layout.unit);
    }
    setArrowsEnabled(true);
}

void MainMenuScene::setArrowsEnabled(bool enabled) {
    for (engine::Button* arrow : {nextButton, backButton}) {
        if (arrow != nullptr) {
            arrow->setEnabled(enabled);
        }
    }
}
