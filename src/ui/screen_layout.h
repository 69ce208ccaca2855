// The screen as the scenes lay it out: the visible rectangle of the design area, the 9 : 16 play
// column centred in it with the game's unit, and the online-service screens' panel with their own
// unit. A scene or screen takes it once, when it is built, and measures everything from it.
//
//   layout = ScreenLayout::current();
//   panel->setPosition(layout.localCentre());
#pragma once

#include "engine/base/geometry.h"

struct ScreenLayout {
    engine::Vec2 visibleOrigin;
    engine::Size visibleSize;
    /// The visible area, narrowed to a centred 9 : 16 column on a screen wider than that.
    engine::Vec2 playAreaOrigin;
    engine::Size playAreaSize;
    /// The game's length unit: a twentieth of the play column's width.
    float unit = 0.f;
    /// The service screens' panel: the visible width, or 9 : 16 wide on a wider screen.
    float servicePanelWidth = 0.f;
    /// The service screens' unit: servicePanelWidth / 10, cut to whole points.
    float serviceUnit = 0.f;

    /// The director's visible area now.
    static ScreenLayout current();
    /// The layout of a visible area of `size` at `origin`.
    static ScreenLayout of(const engine::Size& size, const engine::Vec2& origin);

    /// Centre of the visible rectangle in the scene's coordinates.
    engine::Vec2 visibleCentre() const {
        return {visibleOrigin.x + visibleSize.width / 2.f,
                visibleOrigin.y + visibleSize.height / 2.f};
    }
    /// Centre of the visible rectangle measured from its lower left corner: where a node goes on
    /// a layer laid over the visible area, or on a scene whose content is laid out from (0, 0).
    engine::Vec2 localCentre() const { return {visibleSize.width / 2.f, visibleSize.height / 2.f}; }
};
