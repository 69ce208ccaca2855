// A window onto a larger inner container that the player drags vertically or horizontally, with
// inertia after release, optional bounce at the ends, an optional scroll bar and background
// colour. Content outside the view is clipped. Children go into the inner container (addChild
// forwards there) and keep their own touches: a button inside still acts on a tap, while a drag
// that starts on it scrolls the view and cancels the press.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class Touch;

class ScrollView : public Node {
  public:
    enum class Direction { Vertical, Horizontal };

    /// An empty vertical view, autoreleased.
    static ScrollView* create();

    /// The axis it scrolls along; the container goes back to its start.
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    /// The view's own size; the inner container is never smaller.
    void setContentSize(const Size& size) override;
    /// The scrolled area; it starts scrolled to the top (vertical) or left (horizontal).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// The node that holds the content and moves as the view scrolls.
    Node* getInnerContainer() const { return inner_; }
    /// The inner container's position in the view (its lower left corner).
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(const Vec2& position);

    /// Dragging past an end stretches and springs back instead of stopping dead.
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    /// Shows a thin bar for where the view is in its content (on by default).
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    /// A solid colour behind the content.
    void setBackGroundColor(const Color3B& color);
    /// No background (the default).
    void removeBackGroundColor() { hasBackground_ = false; }

    /// Scrolls to the top (left) end in `seconds`; `attenuated` slows down towards the end.
    void scrollToTop(float seconds, bool attenuated);
    /// As scrollToTop, for the other ends.
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    /// To the top at once.
    void jumpToTop() { scrollToTop(0.f, false); }
    /// True while a scrollTo... is under way.
    bool isAutoScrolling() const { return autoScrollTime_ > 0.f; }

    /// Children go into the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Looks among the inner container's children.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Removes a child of the inner container (or of the view itself).
    void removeChild(Node* child, bool cleanup = true) override;
    /// Empties the inner container; the container itself stays.
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// Whether the touch is within the view's visible rectangle.
    bool isTouchInside(const Touch* touch) const;
    /// True once the current finger has moved far enough to count as a drag.
    bool isDragging() const { return dragging_; }
    /// Touch handling shared with children that claim touches themselves.
    void interceptTouchBegan(Touch* touch);
    void interceptTouchMoved(Touch* touch);
    void interceptTouchEnded(Touch* touch);
    void interceptTouchCancelled(Touch* touch);

    /// Leaving the scene forgets the finger that was scrolling; its lift will never arrive.
    void onExit() override;
    /// Inertia, spring-back and scrolling by code; scheduled every frame while running.
    void update(float dt) override;
    /// Draws background, content and scroll bar clipped to the view.
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;
    /// Set-up after allocation.
    bool init() override;

  protected:
    ScrollView() = default;

  private:
    /// The lowest and highest allowed position on the scrolling axis.
    void scrollRange(float& lowest, float& highest) const;
    float axisPosition() const;
    void setAxisPosition(float value);
    void startAutoScroll(float target, float seconds, bool attenuated);
    void releaseTouch();
    float clampToRange(float value) const;

    Node* inner_ = nullptr;  // a child, retained by the tree
    Direction direction_ = Direction::Vertical;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = true;
    bool hasBackground_ = false;
    Color3B background_;

    int touchId_ = -1;  // the finger scrolling the view, -1 for none
    Vec2 touchStart_;
    bool dragging_ = false;
    float frameMovement_ = 0.f;
    float velocity_ = 0.f;

    float autoScrollFrom_ = 0.f, autoScrollTo_ = 0.f;
    float autoScrollTime_ = 0.f, autoScrollElapsed_ = 0.f;
    bool autoScrollAttenuated_ = false;
};

}  // namespace engine
