// The build-tower round's result popup: the building's picture on its paper, its name, the
// floors and people it got, and the one button that hands it to the city map.
#include <string>

#include "ads/ads_helper.h"
#include "app/scene_flow.h"
#include "buildtower/build_tower_scene.h"
#include "catalogue/catalogue.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";

engine::Sprite* sizedSprite(const std::string& picture, float width, float height) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setContentSize(engine::Size(width, height));
    return sprite;
}

// An icon with its line beside it, as both lines of the popup stand.
void addResultLine(engine::Node* panel, const std::string& iconPicture, float iconHeight,
                   const engine::Vec2& at, const std::string& name, const std::string& text,
                   float unit) {
    engine::Sprite* icon = sizedSprite(iconPicture, 1.2f * unit, iconHeight);
    icon->setPosition(at);
    panel->addChild(icon);
    engine::Label* line = engine::Label::createWithTTF(text, kFont, 10);
    line->setName(name);
    line->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    line->setPosition(2.f * unit, 0.6f * unit);
    icon->addChild(line);
}
}  // namespace

void BuildTowerScene::showResultPopup() {
    logPopup("buildFinish");
    const float u = unit;
    const int t = towerId();
    resultLayer_ = openPopupLayer(this, 20);
    engine::Sprite* panel = sizedSprite("panel_build_finish_popup.png", 16.f * u, 22.f * u);
    panel->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);

    engine::Sprite* paper = sizedSprite("paper.png", 7.5f * u, 7.f * u);
    paper->setPosition(8.f * u, 15.f * u);
    panel->addChild(paper);
    engine::Sprite* picture = sizedSprite(towerFolders[t] + "tower_iso.png", 6.f * u, 6.f * u);
    picture->setPosition(3.75f * u, 3.5f * u);
    paper->addChild(picture);

    engine::Label* name = engine::Label::createWithTTF(towerNames[t], kFont, 12);
    name->setPosition(8.f * u, 10.5f * u);
    panel->addChild(name);

    const std::string target = std::to_string(towerTargetFloors[t]);
    addResultLine(panel, "icon_tower_floor.png", 1.2f * u * 1.2857143f,
                  engine::Vec2(4.f * u, 8.5f * u), "resultFloorsLabel",
                  std::to_string(floorsBuilt) + " / " + target + " floors", u);
    addResultLine(panel, "icon_population.png", 1.2f * u, engine::Vec2(4.f * u, 6.f * u),
                  "resultPeopleLabel",
                  std::to_string(populationEarned) + " / " +
                      std::to_string(towerTargetFloors[t] * 10) + " people",
                  u);

    engine::Button* add =
        createClickButton("btn_add_to_city.png", [this, panel] { addToCity(panel); });
    add->setName("addToCityButton");
    scaleToHeight(add, 2.5f * u);
    add->setPosition(8.f * u, 3.2f * u);
    panel->addChild(add);

    resultLayer_->addChild(panel);
    panel->setScale(0.1f);
    runScaleSteps(panel, {{1.2f, 0.2f}, {0.9f, 0.2f}, {1.f, 0.1f}});
}

void BuildTowerScene::addToCity(engine::Node* panel) {
    // Once, however fast the taps: the city gets one building.
    if (auto* button = static_cast<engine::Button*>(panel->getChildByName("addToCityButton"))) {
        button->setEnabled(false);
    }
    AdsHelper::GetInstance()->showInterstitialAds();
    panel->stopAllActions();
    runScaleSteps(panel, {{0.9f, 0.1f}, {1.2f, 0.1f}, {0.5f, 0.2f}}, [this] {
        closeLayer(resultLayer_);
        leaveScene();
        goTo(SceneId::cityMap);
    });
}
