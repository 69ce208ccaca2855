/*
 * Derives the service screens' panel width and unit from the visible area, with current() feeding
 * the director's values into forVisibleArea().
 */
#include "profile/service_screen_layout.h"

#include <cmath>

#include "engine/scene/director.h"

ServiceScreenLayout ServiceScreenLayout::forVisibleArea(const engine::Size& visibleSize,
                                                        const engine::Vec2& visibleOrigin) {
    ServiceScreenLayout layout;
    layout.visibleSize = visibleSize;
    layout.visibleOrigin = visibleOrigin;
    // Wide areas are limited by height: 1920 by 1080 gives a panel of 607.5 and u = 60, while 1080
    // by 2400 keeps the full width and u = 108.
    layout.panelWidth = visibleSize.height < 1.7777778f * visibleSize.width
                            ? visibleSize.height * 0.5625f
                            : visibleSize.width;
    layout.u = std::floor(layout.panelWidth / 10.f);
    return layout;
}

ServiceScreenLayout ServiceScreenLayout::current() {
    const engine::Director* director = engine::Director::getInstance();
    return forVisibleArea(director->getVisibleSize(), director->getVisibleOrigin());
}
