/*
 * Shows a window onto a larger inner node and scrolls it along one axis. Children added to the
 * view go into that inner node, and scrolling is nothing more than changing its position. Touch
 * handlers move it directly and record the movement, while update turns that into speed and, once
 * the finger is gone, runs a timed scroll, inertia or the spring back from an overshoot. These
 * sources of motion share velocity_, autoScrollTime_ and touchId_, so starting one has to clear
 * the others. Drawing clips everything to the view's own rectangle.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/widgets/quad_drawing.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 8.f;  // points a finger moves before a tap becomes a drag
constexpr float kOverscrollResistance = 0.5f;
constexpr float kDeceleration = 4.f;  // inertia decays as exp(-k t)
constexpr float kOverscrollDeceleration = 25.f;
constexpr float kMinimumSpeed = 5.f;  // points per second below which inertia stops
constexpr float kSpringRate = 10.f;   // fraction of the overshoot recovered per second
constexpr float kScrollBarWidth = 4.f;
constexpr uint8_t kScrollBarOpacity = 110;

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Node::init()) {
        return false;
    }
    inner_ = Node::create();
    // The base class version is named because this class's own addChild would try to put the inner
    // node into itself.
    Node::addChild(inner_);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch. A second finger inside the view is claimed too, although
    // interceptTouchBegan ignores it.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isTouchInside(touch)) {
            return false;
        }
        interceptTouchBegan(touch);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { interceptTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { interceptTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { interceptTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    scheduleUpdate();
    return true;
}

// --- sizes and positions ---------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The inner node does not exist until init has created it.
    if (inner_ != nullptr) {
        setInnerContainerSize(inner_->getContentSize());
    }
}

// The inner node is never smaller than the view, which keeps the lower end of scrollRange at or
// below zero. Calling this also loses the current scroll position: a view 200 high with 800 of
// content goes back to y = -600.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    const Size& full = inner_->getContentSize();
    // Start at the top (vertical) or left end (horizontal).
    inner_->setPosition(direction_ == Direction::Vertical ? Vec2(0.f, view.height - full.height)
                                                          : Vec2(0.f, 0.f));
    velocity_ = 0.f;
    autoScrollTime_ = 0.f;
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(position);
}

void ScrollView::setBackGroundColor(const Color3B& color) {
    background_ = color;
    hasBackground_ = true;
}

// Gives the allowed positions of the inner node along the scroll axis. With a view of 200 and
// content of 800 they run from -600 to 0. For a vertical view -600 shows the top and 0 the bottom;
// for a horizontal one 0 shows the left end and -600 the right.
void ScrollView::scrollRange(float& lowest, float& highest) const {
    const Size& view = getContentSize();
    const Size& full = inner_->getContentSize();
    lowest =
        direction_ == Direction::Vertical ? view.height - full.height : view.width - full.width;
    highest = 0.f;
}

float ScrollView::clampToRange(float value) const {
    float lowest = 0.f, highest = 0.f;
    scrollRange(lowest, highest);
    // std::clamp needs lowest <= highest, which holds because setInnerContainerSize never lets the
    // content be shorter than the view.
    return std::clamp(value, lowest, highest);
}

float ScrollView::axisPosition() const {
    return direction_ == Direction::Vertical ? inner_->getPositionY() : inner_->getPositionX();
}

void ScrollView::setAxisPosition(float value) {
    if (direction_ == Direction::Vertical) {
        inner_->setPositionY(value);
    } else {
        inner_->setPositionX(value);
    }
}

// --- scrolling by code -----------------------------------------------------------------------

void ScrollView::startAutoScroll(float target, float seconds, bool attenuated) {
    velocity_ = 0.f;
    if (seconds <= 0.f) {
        autoScrollTime_ = 0.f;
        setAxisPosition(target);
        return;
    }
    autoScrollFrom_ = axisPosition();
    autoScrollTo_ = target;
    autoScrollTime_ = seconds;
    autoScrollElapsed_ = 0.f;
    autoScrollAttenuated_ = attenuated;
}

// Does nothing in a horizontal view; the other scrollTo methods likewise act only in their own
// direction.
void ScrollView::scrollToTop(float seconds, bool attenuated) {
    if (direction_ == Direction::Vertical) {
        float lowest = 0.f, highest = 0.f;
        scrollRange(lowest, highest);
        startAutoScroll(lowest, seconds, attenuated);
    }
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    if (direction_ == Direction::Vertical) {
        startAutoScroll(0.f, seconds, attenuated);
    }
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    if (direction_ == Direction::Horizontal) {
        startAutoScroll(0.f, seconds, attenuated);
    }
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    if (direction_ == Direction::Horizontal) {
        float lowest = 0.f, highest = 0.f;
        scrollRange(lowest, highest);
        startAutoScroll(lowest, seconds, attenuated);
    }
}

// --- children go into the inner container ----------------------------------------------------

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

// Children live in the inner node, so they are removed there. Anything else, including the inner
// node itself, goes to the base class.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

// Empties the inner node but keeps it, since nearly every other method relies on it.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

// --- touches ---------------------------------------------------------------------------------

bool ScrollView::isTouchInside(const Touch* touch) const {
    return containsWorldPoint(touch->getLocation());
}

void ScrollView::interceptTouchBegan(Touch* touch) {
    if (touchId_ != -1) {
        return;  // one finger scrolls at a time
    }
    touchId_ = touch->getId();
    // Measured in the view's own space, which does not move with the content, so scrolling does
    // not disturb the measurement of the finger.
    touchStart_ = convertToNodeSpace(touch->getLocation());
    dragging_ = false;
    // Putting a finger down halts inertia and any timed scroll where they are.
    velocity_ = 0.f;
    frameMovement_ = 0.f;
    autoScrollTime_ = 0.f;
}

void ScrollView::interceptTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) {
        return;
    }
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    const bool vertical = direction_ == Direction::Vertical;
    if (!dragging_) {
        const float travelled = vertical ? now.y - touchStart_.y : now.x - touchStart_.x;
        // Once set, dragging_ holds until release, so moving back towards the start does not turn
        // the drag into a tap again. Travel across the scroll axis does not count.
        dragging_ = std::fabs(travelled) >= kDragThreshold;
        if (!dragging_) {
            return;
        }
    }
    // Only the latest step is applied, so the content does not leap by the distance covered before
    // the threshold was reached.
    float delta = vertical ? now.y - before.y : now.x - before.x;
    const float current = axisPosition();
    float next = current + delta;
    if (clampToRange(next) != next) {
        if (bounceEnabled_) {
            // The whole step is halved if it ends outside the range: a finger moving 10 points
            // past the edge pulls the content 5.
            next = current + delta * kOverscrollResistance;
        } else {
            next = clampToRange(next);
        }
    }
    // Sums the movement actually made, after resistance or clamping, for update to turn into
    // speed.
    frameMovement_ += next - current;
    setAxisPosition(next);
}

// Leaves velocity_ alone, so that a normal release runs on into inertia. Cancelling and leaving
// the scene clear it themselves.
void ScrollView::releaseTouch() {
    touchId_ = -1;
    dragging_ = false;
    frameMovement_ = 0.f;
}

void ScrollView::onExit() {
    // If touchId_ stayed set after a finger was down on exit, interceptTouchBegan would turn away
    // later touches and update would keep waiting for the finger.
    releaseTouch();
    velocity_ = 0.f;
    Node::onExit();
}

void ScrollView::interceptTouchEnded(Touch* touch) {
    if (touch->getId() == touchId_) {
        releaseTouch();
    }
}

void ScrollView::interceptTouchCancelled(Touch* touch) {
    if (touch->getId() == touchId_) {
        releaseTouch();
        velocity_ = 0.f;
    }
}

// --- motion ----------------------------------------------------------------------------------

void ScrollView::update(float dt) {
    // The finger branch divides by dt.
    if (dt <= 0.f) {
        return;
    }
    if (touchId_ != -1) {
        // Smoothed finger speed, so that a flick keeps going after release.
        velocity_ = 0.4f * velocity_ + 0.6f * (frameMovement_ / dt);
        // Each frame measures its own movement. A finger that rests adds none, so the speed falls
        // to 40 percent per frame and a late release does not fling the content.
        frameMovement_ = 0.f;
        return;
    }
    if (autoScrollTime_ > 0.f) {
        autoScrollElapsed_ += dt;
        const float t = std::min(1.f, autoScrollElapsed_ / autoScrollTime_);
        // The attenuated curve starts fast and slows down: at half the time it has covered 1 -
        // 0.125 = 0.875 of the way.
        const float eased = autoScrollAttenuated_ ? 1.f - std::pow(1.f - t, 3.f) : t;
        setAxisPosition(autoScrollFrom_ + (autoScrollTo_ - autoScrollFrom_) * eased);
        if (t >= 1.f) {
            autoScrollTime_ = 0.f;
        }
        return;
    }
    const float position = axisPosition();
    const float bound = clampToRange(position);
    if (std::fabs(velocity_) >= kMinimumSpeed) {
        const bool outside = bound != position;
        // Without bounce, content found outside the range goes straight to the nearest end.
        if (outside && !bounceEnabled_) {
            setAxisPosition(bound);
            velocity_ = 0.f;
            return;
        }
        float next = position + velocity_ * dt;
        if (!bounceEnabled_ && clampToRange(next) != next) {
            next = clampToRange(next);
            velocity_ = 0.f;
        }
        setAxisPosition(next);
        // Using exp with dt makes the slowdown independent of the frame rate. Inside the range the
        // speed falls to about 37 percent in 0.25 s, outside it in 0.04 s, which keeps overshoots
        // short.
        velocity_ *= std::exp(-(outside ? kOverscrollDeceleration : kDeceleration) * dt);
        return;
    }
    velocity_ = 0.f;
    if (bound != position) {
        // Spring back from an overshoot.
        const float next = position + (bound - position) * std::min(1.f, kSpringRate * dt);
        // Each step covers only a share of what is left, so it would creep towards the bound; the
        // last half point is snapped. From 20 points out, a 0.016 s frame leaves 16.8.
        setAxisPosition(std::fabs(bound - next) < 0.5f ? bound : next);
    }
}

// --- drawing ---------------------------------------------------------------------------------

void ScrollView::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Size& view = getContentSize();
    queue.pushClipRect(toWorld.apply(Rect(Vec2::zero(), view)));
    if (hasBackground_) {
        drawRect(queue, toWorld, Rect(Vec2::zero(), view),
                 premultipliedColor(background_, getDisplayedOpacity()));
    }
    Node::visit(queue, parentToWorld);

    const Size& full = inner_->getContentSize();
    const bool vertical = direction_ == Direction::Vertical;
    const float viewLength = vertical ? view.height : view.width;
    const float fullLength = vertical ? full.height : full.width;
    // Content longer than the view also guarantees that highest - lowest is not zero in the
    // division below.
    if (scrollBarEnabled_ && fullLength > viewLength) {
        float lowest = 0.f, highest = 0.f;
        scrollRange(lowest, highest);
        const float fraction = std::clamp((axisPosition() - lowest) / (highest - lowest), 0.f, 1.f);
        // The bar takes the same share of the view as the view takes of the content: 200 of 800
        // gives a length of 50. The minimum keeps it visible with very long content.
        const float length = std::max(kScrollBarWidth * 2.f, viewLength * viewLength / fullLength);
        // The position runs against the bar, hence 1 - fraction. In that example the vertical
        // start at -600 gives fraction 0 and offset 150, the upper end of the track.
        const float offset = (viewLength - length) * (1.f - fraction);
        const Rect bar =
            vertical ? Rect(view.width - kScrollBarWidth * 1.5f, offset, kScrollBarWidth, length)
                     : Rect(offset, kScrollBarWidth * 0.5f, length, kScrollBarWidth);
        const uint8_t opacity =
            static_cast<uint8_t>(kScrollBarOpacity * getDisplayedOpacity() / 255);
        drawRect(queue, toWorld, bar, premultipliedColor({128, 128, 128}, opacity));
    }
    queue.popClipRect();
}

}  // namespace engine
