// The measures every online-service screen lays itself out by: the visible area, a panel no
// wider than 9 : 16 of the visible height, and the unit u, a tenth of the panel cut to whole
// points.
#pragma once

#include "engine/base/geometry.h"

struct ServiceScreenLayout {
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    float panelWidth = 0.f;
    /// A tenth of the panel width in whole points.
    float u = 0.f;

    /// The measures for a visible area of the given size and origin.
    static ServiceScreenLayout forVisibleArea(const engine::Size& visibleSize,
                                              const engine::Vec2& visibleOrigin);
    /// The measures for the director's visible area now.
    static ServiceScreenLayout current();
};
