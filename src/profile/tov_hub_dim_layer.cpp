/*
 * Sets up the dimmed layer that service screens derive from: measures, colour, position and touch
 * barrier, plus a centred loading indicator on request.
 */
#include "profile/tov_hub_dim_layer.h"

#include "engine/render/sprite.h"

bool TovHubDimLayer::initDimLayer() {
    // Measured once and kept: the size below, addLoadingIndicator() and the derived screens read
    // these same values.
    layout_ = ScreenLayout::current();
    if (!initWithColor(engine::Color4B(0, 0, 0, 200), layout_.visibleSize.width,
                       layout_.visibleSize.height)) {
        return false;
    }
    setPosition(layout_.visibleOrigin);
    // The dimming is the layer's own; what is drawn on it keeps its colours.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    swallowTouchesBeneath(this);
    return true;
}

engine::Sprite* TovHubDimLayer::addLoadingIndicator(engine::Node* parent) {
    engine::Sprite* loading = createServiceLoadingIndicator(
        layout_.serviceUnit, {layout_.visibleSize.width / 2.f, layout_.visibleSize.height / 2.f});
    loading->setName(kLoadingIndicatorName);
    // The high z-order keeps the indicator above siblings added later at the default order.
    parent->addChild(loading, 1000);
    return loading;
}
