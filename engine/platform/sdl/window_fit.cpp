#include "engine/platform/sdl/window_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The window system adds a title bar and borders outside the size asked for.
constexpr float kFrameRoom = 0.92f;

}  // namespace

Size phoneWindowSize(const Size& usable) {
    float height = std::floor(usable.height * kFrameRoom);
    float width = std::floor(height * kPhoneAspect);
    if (width > usable.width * kFrameRoom) {
        width = std::floor(usable.width * kFrameRoom);
        height = std::floor(width / kPhoneAspect);
    }
    return {std::max(1.f, width), std::max(1.f, height)};
}

Vec2 windowPositionIn(const Size& window, const Rect& usable) {
    const float x = usable.origin.x + std::max(0.f, (usable.size.width - window.width) / 2.f);
    const float y = usable.origin.y + std::max(0.f, (usable.size.height - window.height) / 2.f);
    return {std::floor(x), std::floor(y)};
}

}  // namespace engine
