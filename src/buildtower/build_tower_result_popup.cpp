/*
 * Shows what a round built and passes the player's one tap on to the caller in two stages. open()
 * places the layer, stores the callbacks and then lets build() lay out the panel; its button calls
 * addToCity(), which reports the press at once, plays the shrinking steps and, when they end,
 * takes the popup off its parent before the second callback runs.
 */
#include "buildtower/build_tower_result_popup.h"

#include <string>
#include <utility>

#include "catalogue/catalogue.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "stacking/one_shot_button.h"
#include "stacking/stacking_round_scene.h"
#include "ui/popup_animations.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";

// The line beside one of the popup's icons.
void addIconLine(engine::Sprite* icon, const std::string& name, const std::string& text,
                 float unit) {
    engine::Label* line = engine::Label::createWithTTF(text, kFont, 10);
    line->setName(name);
    // Anchored at the middle of its left edge, the line keeps its start beside the icon however
    // long the text gets.
    line->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    line->setPosition(2.f * unit, 0.6f * unit);
    icon->addChild(line);
}
}  // namespace

BuildTowerResultPopup* BuildTowerResultPopup::open(engine::Node* scene, float unit,
                                                   const engine::Size& visibleSize,
                                                   const Result& result, Callbacks callbacks) {
    auto* popup = static_cast<BuildTowerResultPopup*>(
        placePopupLayer(engine::create<BuildTowerResultPopup>(), scene));
    // No popup could be placed: the callbacks are dropped without being called.
    if (popup == nullptr) {
        return nullptr;
    }
    popup->callbacks_ = std::move(callbacks);
    popup->build(unit, visibleSize, result);
    return popup;
}

void BuildTowerResultPopup::build(float unit, const engine::Size& visibleSize,
                                  const Result& result) {
    const float u = unit;
    const int t = result.towerId;
    // The id indexes three catalogue tables unchecked, so it must lie in the catalogue's range;
    // BuildTowerScene::init() refuses other ids.
    const int target = towerTargetFloors[t];
    engine::Sprite* panel =
        StackingRoundScene::sizedSprite("panel_build_finish_popup.png", 16.f * u, 22.f * u);
    panel->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);

    engine::Sprite* paper = StackingRoundScene::sizedSprite("paper.png", 7.5f * u, 7.f * u);
    paper->setPosition(8.f * u, 15.f * u);
    panel->addChild(paper);
    engine::Sprite* picture =
        StackingRoundScene::sizedSprite(towerFolders[t] + "tower_iso.png", 6.f * u, 6.f * u);
    picture->setPosition(3.75f * u, 3.5f * u);
    paper->addChild(picture);

    engine::Label* name = engine::Label::createWithTTF(towerNames[t], kFont, 12);
    name->setPosition(8.f * u, 10.5f * u);
    panel->addChild(name);

    engine::Sprite* floorsIcon =
        StackingRoundScene::sizedSprite("icon_tower_floor.png", 1.2f * u, 1.2f * u * 1.2857143f);
    floorsIcon->setPosition(4.f * u, 8.5f * u);
    panel->addChild(floorsIcon);
    addIconLine(floorsIcon, "resultFloorsLabel",
                std::to_string(result.floorsBuilt) + " / " + std::to_string(target) + " floors", u);
    engine::Sprite* peopleIcon =
        StackingRoundScene::sizedSprite("icon_population.png", 1.2f * u, 1.2f * u);
    peopleIcon->setPosition(4.f * u, 6.f * u);
    panel->addChild(peopleIcon);
    // The goal for people is ten per target floor: a tower with a target of 20 floors shows "/ 200
    // people".
    addIconLine(
        peopleIcon, "resultPeopleLabel",
        std::to_string(result.populationEarned) + " / " + std::to_string(target * 10) + " people",
        u);

    // Once, however fast the taps: the city gets one building.
    addOneShotButton(panel, "btn_add_to_city.png", "addToCityButton", 2.5f * u,
                     engine::Vec2(8.f * u, 3.2f * u), [this, panel] { addToCity(panel); });

    addChild(panel);
    // Pops in from a tenth of its size, past full size to 1.2, back to 0.9 and then to rest at 1.
    panel->setScale(0.1f);
    runScaleSteps(panel, {{1.2f, 0.2f}, {0.9f, 0.2f}, {1.f, 0.1f}});
}

// Both callbacks are called without a test, and an empty std::function throws when called, so the
// caller has to set both.
void BuildTowerResultPopup::addToCity(engine::Node* panel) {
    callbacks_.onAddPressed();
    // A tap may come while the opening steps still run; left going, they would set the scale
    // against the shrinking ones.
    panel->stopAllActions();
    runScaleSteps(panel, {{0.9f, 0.1f}, {1.2f, 0.1f}, {0.5f, 0.2f}}, [this] {
        // The popup may go with its parent's last reference: nothing of it is touched afterwards.
        std::function<void()> onGone = std::move(callbacks_.onGone);
        removeAllChildrenWithCleanup(true);
        removeFromParent();
        onGone();
    });
}
