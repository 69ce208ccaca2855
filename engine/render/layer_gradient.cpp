/*
 * Makes a layer whose colour runs from a start to an end colour along a direction. The factory
 * methods build an autoreleased layer, which takes its size from the director's window size and
 * stores both colours and the direction. cornerColors then works out four premultiplied corner
 * colours from these on each call, so changes to size, tint or opacity need no stored result to be
 * refreshed.
 */
#include "engine/render/layer_gradient.h"

#include <algorithm>

#include "engine/scene/director.h"

namespace engine {
namespace {

// Adding 0.5 before the truncating cast rounds to nearest: 0 to 255 at t = 0.5 gives 128. t must
// lie in 0..1 to keep the result within a byte.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * t +
                                0.5f);
}

}  // namespace

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.f, -1.f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end,
                                     const Vec2& direction) {
    auto* layer = new LayerGradient();
    if (!layer->initWithColors(start, end, direction)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end,
                                   const Vec2& direction) {
    const Size& window = Director::getInstance()->getWinSize();
    // White at full opacity is neutral in cornerColors, which multiplies the gradient by the
    // displayed colour and opacity.
    initWithColor(Color4B(255, 255, 255, 255), window.width, window.height);
    start_ = start;
    end_ = end;
    direction_ = direction;
    return true;
}

void LayerGradient::cornerColors(Color4B corners[4]) const {
    const Size& size = getContentSize();
    const Vec2 points[4] = {
        {0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    // Colour is linear in the projection on the direction: 0 at the first corner it reaches, 1 at
    // the last. Linear colour is exactly what the two triangles interpolate.
    float projections[4];
    for (int i = 0; i < 4; ++i) {
        projections[i] = points[i].x * direction_.x + points[i].y * direction_.y;
    }
    const auto [low, high] = std::minmax_element(projections, projections + 4);
    // With the default direction (0, -1) and a height of 50 the projections are 0, 0, -50, -50, so
    // the bottom corners get t = 1 (end) and the top ones t = 0 (start)...
    const float span = *high - *low;
    const Color3B& tint = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    for (int i = 0; i < 4; ++i) {
        // A zero direction or an empty layer has no span; all corners then take the start colour
        // instead of dividing by zero.
        const float t = span > 0.f ? (projections[i] - *low) / span : 0.f;
        const Color3B rgb(static_cast<uint8_t>(mix(start_.r, end_.r, t) * tint.r / 255),
                          static_cast<uint8_t>(mix(start_.g, end_.g, t) * tint.g / 255),
                          static_cast<uint8_t>(mix(start_.b, end_.b, t) * tint.b / 255));
        corners[i] =
            premultipliedColor(rgb, static_cast<uint8_t>(mix(start_.a, end_.a, t) * opacity / 255));
    }
}

}  // namespace engine
