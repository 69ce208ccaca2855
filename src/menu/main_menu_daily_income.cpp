// The city's daily income: claimed when the menu opens a day or more after the last claim, and
// stored at that moment, so that leaving the game while the popup or the shower is on screen
// loses nothing. OK plays the diamond shower, which only brings the counter up to date.
#include <string>

#include "data/game_data_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"
#include "ui/coin_shower.h"
#include "ui/popup.h"
#include "ui/popup_panel.h"

namespace {
constexpr float kPictureAspect = 1.0814f;
}  // namespace

void MainMenuScene::showLandTaxClaimPopup() {
    const int amount = GameDataManager::GetInstance()->checkLandTax();
    if (amount == 0) {
        return;
    }
    coinCounter.expectArrival(amount);  // credited with the claim

    const float u = layout.unit;
    engine::Sprite* panel = openPanel("panel_common_normal.png", 16.f, 22.f);
    Popup* shown = popup;
    panel->setName("dailyIncomePopup");
    addPanelLabel(panel, "DAILY INCOME", 11.f, {8.f * u, 20.8f * u});

    engine::Sprite* light = engine::Sprite::create("hub/light.png");
    light->setName("incomeLight");
    light->setBlendFunc(engine::BlendFunc::screen());
    light->setContentSize(engine::Size(18.f * u, 18.f * u));
    light->setPosition(8.f * u, 20.f * u);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 180.f)));
    panel->addChild(light, -1);

    engine::Sprite* picture = engine::Sprite::create("htp_3.png");
    picture->setContentSize(engine::Size(10.f * u * kPictureAspect, 10.f * u));
    picture->setPosition(8.f * u, 15.f * u);
    panel->addChild(picture);

    if (engine::Label* message = addPanelLabel(
            panel, "You have earned \n" + std::to_string(amount) + " diamonds \nfrom your city",
            11.f, {8.f * u, 7.2f * u}, 14.f * u, true)) {
        message->setName("incomeMessage");
    }
    addPanelButton(panel, "btn_theme_popup_ok.png", "okButton", PanelFit::height, 2.5f * u,
                   {8.f * u, 3.f * u}, [this, shown, light, amount] {
                       shown->shut([this, shown, light, amount] {
                           // The popup and its dark layer stay under the shower, which takes
                           // them away.
                           light->stopAllActions();
                           shown->removePanel();
                           popup = shown;
                           showCoinClaimAnimation(amount);
                       });
                   });
    shown->springOpen();
}

void MainMenuScene::showCoinClaimAnimation(int amount) {
    ::showCoinClaimAnimation(this, coinCounter, popup != nullptr ? popup->layer() : nullptr,
                             amount);
}
