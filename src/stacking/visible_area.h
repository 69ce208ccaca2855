// The screen rectangle the round's popups and HUD pieces lay out in: the visible origin and size
// in points, and the game's length unit (a twentieth of the 9 : 16 play column's width).
#pragma once

#include "engine/base/geometry.h"

struct VisibleArea {
    engine::Vec2 origin;
    engine::Size size;
    float unit = 0.f;

    /// The director's visible rectangle with the unit of its play column.
    static VisibleArea fromDirector();
    /// Centre of the visible rectangle.
    engine::Vec2 centre() const {
        return {origin.x + size.width / 2.f, origin.y + size.height / 2.f};
    }
};
