// How the menu's popups are put together: a panel centred on its own popup layer, labels and
// buttons placed in the panel's units, and the springy opening and closing.
#include <utility>

#include "engine/render/sprite.h"
#include "menu/main_menu_scene.h"
#include "ui/popup_animations.h"
#include "ui/popup_panel.h"

engine::Sprite* MainMenuScene::openPanel(const char* picture, float widthUnits, float heightUnits) {
    // Above the record icon (z 11), which may come in while a popup is open, and level with
    // the settings popup and the diamond shower.
    popupLayer = openPopupLayer(this, 20);
    engine::Sprite* panel = engine::Sprite::create(picture);
    panel->setContentSize(engine::Size(widthUnits * layout.unit, heightUnits * layout.unit));
    panel->setPosition(layout.visibleSize.width / 2.f, layout.visibleSize.height / 2.f);
    popupLayer->addChild(panel);
    return panel;
}

void MainMenuScene::springOpen(engine::Sprite* panel) {
    ::springOpen(panel);
}

void MainMenuScene::springShut(engine::Sprite* panel, std::function<void()> then) {
    ::springShut(panel, std::move(then));
}

void MainMenuScene::removePopup(engine::Sprite* panel) {
    for (engine::Sprite** field :
         {&unlockPanel, &notEnoughPanel, &themePanel, &landTaxPanel, &htpPanel}) {
        if (*field == panel) {
            *field = nullptr;
        }
    }
    auto* layer = static_cast<PopupLayer*>(panel->getParent());
    if (layer == popupLayer) {
        popupLayer = nullptr;
    }
    panel->removeAllChildrenWithCleanup(true);
    panel->removeFromParentAndCleanup(true);
    if (layer != nullptr) {
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParentAndCleanup(true);
    }
}

void MainMenuScene::closePanel(engine::Sprite* panel) {
    springShut(panel, [this, panel] { removePopup(panel); });
}

engine::Label* MainMenuScene::addPanelLabel(engine::Sprite* panel, const std::string& text,
                                            float fontSize, const engine::Vec2& at,
                                            float maxLineWidth, bool centred) {
    return ::addPanelLabel(panel, text, fontSize, at, maxLineWidth, centred);
}

engine::Button* MainMenuScene::addPanelButton(engine::Sprite* panel, const char* picture,
                                              const char* name, Fit fit, float size,
                                              const engine::Vec2& at,
                                              std::function<void()> onClick) {
    return ::addPanelButton(panel, picture, name,
                            fit == Fit::height ? PanelFit::height : PanelFit::width, size, at,
                            std::move(onClick));
}
