/*
 * Builds the error box on top of the dimmed layer and takes it away again. create() gives an empty
 * dimmed layer; show() then fills it, stores the callback and attaches it to the parent. The CLOSE
 * button leads to close(), which detaches the layer before it runs the callback. Call show() once
 * per alert, as each call adds another box.
 */
#include "profile/tov_hub_alert_layer.h"

#include <utility>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

TovHubAlertLayer* TovHubAlertLayer::create() {
    return engine::create<TovHubAlertLayer>();
}

bool TovHubAlertLayer::init() {
    return initDimLayer();
}

void TovHubAlertLayer::show(engine::Node* parent, int /*type*/, const std::string& title,
                            const std::string& message, std::function<void()> callback) {
    closeCallback_ = std::move(callback);
    // The children of the box are placed from its lower left corner; the box is 8u wide, so x = 4u
    // is its middle.
    const float u = layout_.serviceUnit;

    auto* box = engine::Sprite::create("tov_service/gui/alert_bg.png");
    box->setContentSize({8.f * u, 6.f * u});
    box->setPosition(layout_.visibleSize.width / 2.f, layout_.visibleSize.height / 2.f);
    box->setName(kBoxName);
    addChild(box);

    auto* titleLabel = engine::Label::createWithTTF(title, boldFont, 8.f);
    titleLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    titleLabel->setPosition(4.f * u, 5.25f * u);
    titleLabel->setName(kTitleName);
    box->addChild(titleLabel);

    // The text wraps at 7u, which leaves half a unit free on each side of the box.
    auto* messageLabel = engine::Label::createWithTTF(message, mediumFont, 8.f, 7.f * u,
                                                      engine::TextHAlignment::Center);
    messageLabel->setContentSize({7.f * u, 3.f * u});
    messageLabel->setTextColor(engine::Color4B(255, 0, 0, 255));
    messageLabel->setPosition(4.f * u, 3.f * u);
    messageLabel->setName(kMessageName);
    box->addChild(messageLabel);

    auto* closeButton = engine::Button::create("tov_service/gui/btn_red.png");
    closeButton->setTitleFontName(boldFont);
    closeButton->setTitleText("CLOSE");
    // Taken from the height of the button before scaleToHeight() brings it to u, so the two calls
    // must keep this order.
    closeButton->setTitleFontSize(closeButton->getContentSize().height * 0.5f);
    scaleToHeight(closeButton, u);
    closeButton->setPosition(4.f * u, 0.75f * u);
    closeButton->setName(kCloseButtonName);
    closeButton->addTouchEndedCallback([this](engine::Button*) {
        playClickSound();
        close();
    });
    box->addChild(closeButton);

    // The dimmed layer was placed at the visible origin, which fits a parent standing at zero.
    // Under a parent that itself starts at that origin, say (0, 40), the conversion below gives
    // (0, 0) instead, so the offset is not applied twice.
    parent->addChild(this);
    // Over the visible area whatever the parent: a scene, or a layer at the visible origin.
    setPosition(parent->convertToNodeSpace(layout_.visibleOrigin));
}

void TovHubAlertLayer::close() {
    // Leaving the parent may free this alert: take the callback first.
    std::function<void()> callback = std::move(closeCallback_);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    // An alert may be shown with an empty callback, and calling an empty std::function would
    // throw. The call comes last, so no member is touched after it.
    if (callback) {
        callback();
    }
}
