#include "profile/tov_hub_dim_layer.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"

bool TovHubDimLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}

bool TovHubDimLayer::initDimLayer() {
    layout_ = ServiceScreenLayout::current();
    if (!initWithColor(engine::Color4B(0, 0, 0, 200), layout_.visibleSize.width,
                       layout_.visibleSize.height)) {
        return false;
    }
    setPosition(layout_.visibleOrigin);
    // The dimming is the layer's own; what is drawn on it keeps its colours.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}

engine::Sprite* TovHubDimLayer::addLoadingIndicator(engine::Node* parent) {
    const float u = layout_.u;
    auto* loading = engine::Sprite::create("tov_service/loading_cyan.png");
    loading->setContentSize({2.f * u, 2.f * u});
    loading->setPosition(layout_.visibleSize.width / 2.f, layout_.visibleSize.height / 2.f);
    loading->setName(kLoadingIndicatorName);
    loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
    parent->addChild(loading, 1000);
    return loading;
}
