/*
 * Draws the part of a sprite's picture that a percentage makes visible. The setters only store
 * state; each draw asks for the visible outline, a polygon in fractions of the content, from the
 * bar or the radial method. It then maps every point to a world position and a texture coordinate,
 * and sends the polygon to the queue as a triangle fan around its first point.
 */
#include "engine/render/progress_timer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * M_PI;

/// Where the ray from `from` along `direction` leaves the unit square.
Vec2 exitPoint(const Vec2& from, const Vec2& direction) {
    // Each test gives the distance to the side the ray is heading for, and the nearest side wins.
    // For a unit direction starting inside the square the way out is at most about 1.414, so 2 is
    // never the answer. The 1e-6 limits skip an axis the ray barely moves along, which would
    // divide by almost zero. From (0.5, 0.5) along (1, 0), t is 0.5 and the exit is (1, 0.5).
    float t = 2.f;  // longer than any way out of the square
    if (direction.x > 1e-6f) t = std::min(t, (1.f - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1.f - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    return {std::clamp(from.x + direction.x * t, 0.f, 1.f),
            std::clamp(from.y + direction.y * t, 0.f, 1.f)};
}

// Channels multiply as fractions of 255, rounded down: 255 leaves the other colour unchanged, and
// 128 by 128 gives 64.
Color3B multiply(const Color3B& a, const Color3B& b) {
    return {static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
            static_cast<uint8_t>(a.b * b.b / 255)};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (sprite == nullptr) {
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied here, and draw scales the outline by this copy. Without a sprite it
    // becomes the default Size.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

ProgressTimer::Outline ProgressTimer::visibleOutline() const {
    return type_ == Type::BAR ? barOutline() : radialOutline();
}

ProgressTimer::Outline ProgressTimer::barOutline() const {
    const float alpha = percentage_ / 100.f;
    // Along an axis with rate 1 the bar covers `alpha` of it, grown from the midpoint; along an
    // axis with rate 0 it always covers all of it.
    const float width = (1.f - barChangeRate_.x) + barChangeRate_.x * alpha;
    const float height = (1.f - barChangeRate_.y) + barChangeRate_.y * alpha;
    // With rate 1 on either axis, 0 percent leaves no extent there, and the empty outline makes
    // draw skip the node.
    if (width <= 0.f || height <= 0.f) {
        return {};
    }
    // The uncovered length is shared out in proportion to the midpoint. At half width, midpoint 0
    // puts the left edge at 0, 0.5 puts it at 0.25 and 1 puts it at 0.5.
    const float left = midpoint_.x * (1.f - width);
    const float bottom = midpoint_.y * (1.f - height);
    Outline outline;
    outline.push_back({left, bottom});
    outline.push_back({left + width, bottom});
    outline.push_back({left + width, bottom + height});
    outline.push_back({left, bottom + height});
    return outline;
}

ProgressTimer::Outline ProgressTimer::radialOutline() const {
    if (percentage_ <= 0.f) {
        return {};
    }
    // Angles run from 12 o'clock, clockwise unless reversed.
    const float side = reverseDirection_ ? -1.f : 1.f;
    const double sweep = kTwoPi * percentage_ / 100.0;
    // Sine gives x and cosine gives y, so angle 0 points up and growing angles turn clockwise; a
    // side of -1 mirrors x. angleOf is the inverse and must keep the same convention, with atan2's
    // negative results moved up into 0..2 pi.
    auto directionAt = [side](double angle) {
        return Vec2(side * static_cast<float>(std::sin(angle)),
                    static_cast<float>(std::cos(angle)));
    };
    auto angleOf = [&](const Vec2& point) {
        const Vec2 d = point - midpoint_;
        const double angle = std::atan2(static_cast<double>(side * d.x), static_cast<double>(d.y));
        return angle < 0.0 ? angle + kTwoPi : angle;
    };

    // Clockwise from 12 o'clock: top right, bottom right, bottom left, top left.
    Vec2 corners[4] = {{1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}};
    if (reverseDirection_) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    Outline outline;
    outline.push_back(midpoint_);
    outline.push_back(exitPoint(midpoint_, directionAt(0.0)));
    for (const Vec2& corner : corners) {
        // A corner on the midpoint has no angle and is already in the outline. The comparison is
        // strict because a corner exactly at the sweep angle is added as the final exit point.
        // With a central midpoint, 25 percent gives the midpoint, (0.5, 1), the corner (1, 1) and
        // (1, 0.5).
        if (corner != midpoint_ && angleOf(corner) < sweep) {
            outline.push_back(corner);
        }
    }
    outline.push_back(exitPoint(midpoint_, directionAt(sweep)));
    return outline;
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->getTexture()) {
        return;
    }
    const Outline outline = visibleOutline();
    if (outline.size() < 3) {
        return;
    }
    const Size& size = getContentSize();
    const Color4B color = premultipliedColor(
        multiply(getDisplayedColor(), sprite_->getColor()),
        static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255));
    // The longest outline is a full radial sweep with seven points: the midpoint, two exit points
    // and four corners.
    Vertex vertices[Outline::kMostPoints];
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vertex& v = vertices[i];
        const Vec2& fraction = outline[i];
        v.position = nodeToWorld.apply(Vec2(fraction.x * size.width, fraction.y * size.height));
        v.color = color;
        const Vec2 uv = sprite_->textureCoordsAt(fraction);
        v.u = uv.x;
        v.v = uv.y;
    }
    uint16_t fan[3 * (Outline::kMostPoints - 2)];
    std::size_t fanSize = 0;
    // A polygon of n points gives n - 2 triangles that share point 0, so a four-point bar yields 0
    // 1 2, 0 2 3. For a radial outline point 0 is the midpoint, from which the whole swept area
    // can be reached in straight lines.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        fan[fanSize++] = 0;
        fan[fanSize++] = static_cast<uint16_t>(i);
        fan[fanSize++] = static_cast<uint16_t>(i + 1);
    }
    queue.addTriangles(sprite_->getTexture(), sprite_->getBlendFunc(), vertices, outline.size(),
                       fan, fanSize);
}

}  // namespace engine
