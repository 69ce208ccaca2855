/*
 * Sets up a translucent black layer and a touch listener bound to it, which claims touches through
 * onTouch() and swallows them.
 */
#include "ui/popup_layer.h"

#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"

PopupLayer::~PopupLayer() = default;

bool PopupLayer::init() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size& window = director->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), window.width, window.height)) {
        return false;
    }
    setPosition(0.f, 0.f);
    setContentSize(window);
    // The colour was given alpha 0, so this sets the darkness: 180 of 255 is about 70 %.
    setOpacity(180);
    // The backdrop darkens what is behind it, never the panel on it.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        // Going through the virtual onTouch() lets a subclass decide which touches to claim.
        return onTouch(touch, event);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool PopupLayer::onTouch(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Returning true claims the touch; with swallowing on, it goes no further.
    return true;
}
