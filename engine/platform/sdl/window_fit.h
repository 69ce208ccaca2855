// Where the desktop window opens: a phone's shape sized to the display's usable area (free of
// task bars and docks), or the size asked for, placed so that it is on screen. Screen
// coordinates, y down, as the window system has them.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

/// A phone held upright: width : height.
constexpr float kPhoneAspect = 9.f / 19.5f;

/// The largest phone-shaped size that fits in `usable` with room for the window's frame.
Size phoneWindowSize(const Size& usable);
/// The top-left corner that centres `window` in `usable`; a window larger than the area keeps
/// its top-left corner (title bar, counters) inside it.
Vec2 windowPositionIn(const Size& window, const Rect& usable);

}  // namespace engine
