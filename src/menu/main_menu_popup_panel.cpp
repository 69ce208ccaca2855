// How the menu's popups are put together: a panel centred on its own popup layer, labels and
// buttons placed in the panel's units, and the springy opening and closing.
#include <utility>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "menu/main_menu_scene.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"

namespace {

const char* const kFont = "fonts/BradBunR.ttf";

void disableButtons(engine::Node* node) {
    if (auto* button = dynamic_cast<engine::Button*>(node)) {
        button->setEnabled(false);
    }
    for (engine::Node* child : node->getChildren()) {
        disableButtons(child);
    }
}

}  // namespace

engine::Sprite* MainMenuScene::openPanel(const char* picture, float widthUnits, float heightUnits) {
    popupLayer = openPopupLayer(this, 10);
    engine::Sprite* panel = engine::Sprite::create(picture);
    panel->setContentSize(engine::Size(widthUnits * unit, heightUnits * unit));
    panel->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);
    popupLayer->addChild(panel);
    return panel;
}

void MainMenuScene::springOpen(engine::Sprite* panel) {
    runScaleSteps(panel, {{1.2f, 0.2f}, {0.9f, 0.2f}, {1.0f, 0.1f}});
}

void MainMenuScene::springShut(engine::Sprite* panel, std::function<void()> then) {
    disableButtons(panel);
    runScaleSteps(panel, {{0.9f, 0.1f}, {1.2f, 0.1f}, {0.5f, 0.2f}}, std::move(then));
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
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, fontSize, maxLineWidth,
        centred ? engine::TextHAlignment::Center : engine::TextHAlignment::Left);
    if (label != nullptr) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->setPosition(at);
        panel->addChild(label);
    }
    return label;
}

engine::Button* MainMenuScene::addPanelButton(engine::Sprite* panel, const char* picture,
                                              const char* name, Fit fit, float size,
                                              const engine::Vec2& at,
                                              std::function<void()> onClick) {
    engine::Button* button = createClickButton(picture, std::move(onClick));
    if (button == nullptr) {
        return nullptr;
    }
    button->setName(name);
    if (fit == Fit::height) {
        scaleToHeight(button, size);
    } else {
        scaleToWidth(button, size);
    }
    button->setPosition(at);
    panel->addChild(button);
    return button;
}
