/*
 * Builds the turning loading sprite and the touch barrier that the service screens put on their
 * layers.
 */
#include "profile/service_screen.h"

#include "engine/actions/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"

// The indicator is returned without a parent; the caller adds it to a node.
engine::Sprite* createServiceLoadingIndicator(float u, const engine::Vec2& centre) {
    engine::Sprite* indicator = engine::Sprite::create("tov_service/loading_cyan.png");
    indicator->setContentSize(engine::Size(2.f * u, 2.f * u));
    indicator->setPosition(centre);
    indicator->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
    return indicator;
}

void swallowTouchesBeneath(engine::Node* layer) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; swallowing applies to claimed touches alone, so false would
    // let them through.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Scene graph priority follows drawing order, so buttons on top of the layer still get their
    // touches first.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
}
