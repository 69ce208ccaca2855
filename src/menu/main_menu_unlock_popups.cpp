// The start button on a locked tower: not enough diamonds offers only OK; enough asks whether to
// buy the tower. A tower is bought once: Yes stops answering at the first tap, and buys only a
// tower that is still locked and affordable. The game does not start by itself afterwards.
#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"
#include "ui/popup.h"
#include "ui/popup_panel.h"

engine::Sprite* MainMenuScene::openConfirmPanel(const char* name, const char* title,
                                                const char* text, bool centredText) {
    const float u = layout.unit;
    engine::Sprite* panel = openPanel("confirm_popup_panel.png", 16.f, 12.f);
    panel->setName(name);
    addPanelLabel(panel, title, 8.f, {8.f * u, 10.5f * u});
    addPanelLabel(panel, text, 10.f, {8.f * u, 6.f * u}, 14.f * u, centredText);
    return panel;
}

void MainMenuScene::showNotEnoughPopup() {
    const float u = layout.unit;
    engine::Sprite* panel = openConfirmPanel("notEnoughPopup", "NOT ENOUGHT",
                                             "Not enought diamonds to buy this tower", true);
    Popup* shown = popup;
    addPanelButton(panel, "btn_theme_popup_ok.png", "okButton", PanelFit::height, 2.f * u,
                   {8.f * u, 2.f * u}, [shown] { shown->close(); });
    shown->springOpenFromSmall();
}

void MainMenuScene::showUnlockPopup() {
    const float u = layout.unit;
    engine::Sprite* panel = openConfirmPanel("unlockPopup", "UNLOCK TOWER",
                                             "Do you really want to unlock this tower ?", false);
    Popup* shown = popup;
    addPanelButton(panel, "btn_confirm_yes.png", "yesButton", PanelFit::height, 2.f * u,
                   {4.f * u, 2.5f * u}, [this, shown] {
                       unlockShownTower();
                       shown->close();
                   });
    addPanelButton(panel, "btn_confirm_no.png", "noButton", PanelFit::height, 2.f * u,
                   {12.f * u, 2.5f * u}, [shown] { shown->close(); });
    shown->springOpenFromSmall();
}

void MainMenuScene::unlockShownTower() {
    GameDataManager* data = GameDataManager::GetInstance();
    const TowerState& tower = data->towerStates[static_cast<std::size_t>(currentTower)];
    if (tower.unlocked || data->totalCoin < tower.price) {
        return;
    }
    data->unlockTower(currentTower);
    coinCounter.refresh();
    updateStartButtonStatus();
    fillIconHolder();
}
