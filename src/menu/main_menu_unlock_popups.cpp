// The start button on a locked tower: not enough diamonds offers only OK; enough asks whether to
// buy the tower. A tower is bought once: Yes stops answering at the first tap, and buys only a
// tower that is still locked and affordable. The game does not start by itself afterwards.
#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"

void MainMenuScene::showNotEnoughPopup() {
    const float u = layout.unit;
    notEnoughPanel = openPanel("confirm_popup_panel.png", 16.f, 12.f);
    notEnoughPanel->setName("notEnoughPopup");
    addPanelLabel(notEnoughPanel, "NOT ENOUGHT", 8.f, {8.f * u, 10.5f * u});
    addPanelLabel(notEnoughPanel, "Not enought diamonds to buy this tower", 10.f,
                  {8.f * u, 6.f * u}, 14.f * u, true);
    engine::Sprite* panel = notEnoughPanel;
    addPanelButton(panel, "btn_theme_popup_ok.png", "okButton", Fit::height, 2.f * u,
                   {8.f * u, 2.f * u}, [this, panel] { closePanel(panel); });
    panel->setScale(0.1f);
    springOpen(panel);
}

void MainMenuScene::showUnlockPopup() {
    const float u = layout.unit;
    unlockPanel = openPanel("confirm_popup_panel.png", 16.f, 12.f);
    unlockPanel->setName("unlockPopup");
    addPanelLabel(unlockPanel, "UNLOCK TOWER", 8.f, {8.f * u, 10.5f * u});
    addPanelLabel(unlockPanel, "Do you really want to unlock this tower ?", 10.f,
                  {8.f * u, 6.f * u}, 14.f * u);
    engine::Sprite* panel = unlockPanel;
    addPanelButton(panel, "btn_confirm_yes.png", "yesButton", Fit::height, 2.f * u,
                   {4.f * u, 2.5f * u}, [this, panel] {
                       unlockShownTower();
                       closePanel(panel);
                   });
    addPanelButton(panel, "btn_confirm_no.png", "noButton", Fit::height, 2.f * u,
                   {12.f * u, 2.5f * u}, [this, panel] { closePanel(panel); });
    panel->setScale(0.1f);
    springOpen(panel);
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
