#include "ui/screen_layout.h"

#include <cmath>

#include "engine/scene/director.h"

ScreenLayout ScreenLayout::current() {
    engine::Director* director = engine::Director::getInstance();
    return of(director->getVisibleSize(), director->getVisibleOrigin());
}

ScreenLayout ScreenLayout::of(const engine::Size& size, const engine::Vec2& origin) {
    ScreenLayout layout;
    layout.visibleSize = size;
    layout.visibleOrigin = origin;
    const float w = size.width;
    const float h = size.height;
    if (h / w < 16.f / 9.f) {
        layout.playAreaSize = engine::Size(h * 0.5625f, h);
        layout.playAreaOrigin = engine::Vec2(origin.x + (w - h * 0.5625f) / 2.f, origin.y);
    } else {
        layout.playAreaSize = size;
        layout.playAreaOrigin = origin;
    }
    layout.unit = layout.playAreaSize.width / 20.f;
    // The service screens decide with their own test; it differs from the column's on a screen
    // of just about 9 : 16, so the two are kept apart.
    layout.servicePanelWidth = h < 1.7777778f * w ? h * 0.5625f : w;
    layout.serviceUnit = std::floor(layout.servicePanelWidth / 10.f);
    return layout;
}
