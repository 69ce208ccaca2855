/*
 * Puts the end-of-round panel on a popup layer and reports its two buttons through callbacks. open
 * places the layer, stores the callbacks and only then builds the panel, so the buttons find them
 * from the first press. Neither press closes anything here: the owner decides what follows and
 * ends the panel with shrinkAway, which hands the layer on while it is still in the scene.
 */
#include "stacking/game_over_popup.h"

#include <string>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "stacking/loading_indicator.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

GameOverPopup* GameOverPopup::open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                                   int score, int reward, bool videoLoaded, Callbacks callbacks) {
    auto* popup =
        static_cast<GameOverPopup*>(placePopupLayer(engine::create<GameOverPopup>(), scene));
    // Without a placed layer nothing is built and the callbacks are dropped, so callers must be
    // ready for null.
    if (popup == nullptr) {
        return nullptr;
    }
    popup->callbacks_ = std::move(callbacks);
    popup->build(unit, visibleSize, score, reward, videoLoaded);
    return popup;
}

void GameOverPopup::build(float unit, const engine::Size& visibleSize, int score, int reward,
                          bool videoLoaded) {
    panel_ = engine::Sprite::create("hub/panel_game_over.png");
    panel_->setContentSize(engine::Size(16.f * unit, 20.f * unit));
    panel_->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);
    const float panelWidth = panel_->getContentSize().width;
    const float panelHeight = panel_->getContentSize().height;

    engine::Label* scoreText = engine::Label::createWithTTF(std::to_string(score), kFont, 15);
    scoreText->setPosition(panelWidth / 2.f, 11.5f * unit);
    panel_->addChild(scoreText);
    engine::Label* rewardText =
        engine::Label::createWithTTF("+ " + std::to_string(reward), kFont, 10);
    rewardText->setTextColor(engine::Color4B(0, 0, 255, 255));
    rewardText->enableOutline(engine::Color4B(255, 255, 255, 255), 1.f);
    rewardText->setPosition(panelWidth / 2.f + unit, 7.5f * unit);
    panel_->addChild(rewardText);
    engine::Sprite* icon = engine::Sprite::create("hub/btn_coin_placeholder_icon.png");
    icon->setContentSize(engine::Size(1.5f * unit, 1.5f * unit));
    // With centred anchors the icon's centre lies one unit left of the text's left edge. Half the
    // icon is 0.75 units, which leaves a gap of a quarter unit however long the number is.
    icon->setPosition(panelWidth / 2.f - rewardText->getContentSize().width / 2.f, 7.5f * unit);
    panel_->addChild(icon);

    doubleButton_ = createClickButton("hub/btn_double.png", [this] { pressDouble(); });
    doubleButton_->setName("doubleButton");
    scaleToHeight(doubleButton_, 2.5f * unit);
    doubleButton_->setPosition(panelWidth / 2.f, 3.f * unit);
    panel_->addChild(doubleButton_);
    if (!videoLoaded) {
        doubleButton_->setEnabled(false);
        addLoadingIndicator(doubleButton_);
    }

    // A press leaves this button on until shrinkAway turns it off. A second press can therefore
    // call back again, and claimGameOverReward ignores it because its popup pointer is already
    // null.
    closeButton_ = createClickButton("hub/btn_close.png", [this] {
        if (callbacks_.onClosePressed) {
            callbacks_.onClosePressed();
        }
    });
    closeButton_->setName("closeButton");
    scaleToWidth(closeButton_, 2.f * unit);
    closeButton_->setPosition(panelWidth - 0.5f * unit, panelHeight - 0.5f * unit);
    panel_->addChild(closeButton_);

    addChild(panel_);
    runPopIn(panel_);
}

void GameOverPopup::pressDouble() {
    // Both buttons are locked before the callback runs, so close cannot claim the half reward
    // while the video is under way.
    closeButton_->setVisible(false);
    doubleButton_->setEnabled(false);
    if (callbacks_.onDoublePressed) {
        callbacks_.onDoublePressed();
    }
}

void GameOverPopup::shrinkAway(std::function<void(PopupLayer* layer)> then) {
    // Call this once per popup: the button and panel pointers are null after the shrink.
    closeButton_->setEnabled(false);
    // A pop-in still running would go on animating the panel along with the shrink.
    panel_->stopAllActions();
    runShrink(panel_, [this, then = std::move(then)] {
        // The buttons are children of the panel and leave with it, so all three pointers are
        // cleared first. The call to then comes last because its receiver may do away with the
        // layer.
        engine::Sprite* panel = panel_;
        panel_ = nullptr;
        closeButton_ = nullptr;
        doubleButton_ = nullptr;
        panel->removeFromParent();
        then(this);
    });
}
