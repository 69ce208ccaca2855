/*
 * Hangs a spinning sprite on a button and finds it again by tag, so callers keep no pointer to it.
 */
#include "stacking/loading_indicator.h"

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"

void addLoadingIndicator(engine::Node* button) {
    const engine::Size& size = button->getContentSize();
    auto* indicator = engine::Sprite::create("hub/loading_indicator.png");
    indicator->setContentSize({size.height, size.height});
    // The position is in the button's own unscaled coordinates, so half its content size is its
    // centre.
    indicator->setPosition(size.width / 2.f, size.height / 2.f);
    indicator->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 180.f)));
    button->addChild(indicator, 0, kLoadingIndicatorTag);
}

void removeLoadingIndicator(engine::Node* button) {
    button->removeChildByTag(kLoadingIndicatorTag);
}
