// The base of every action: something that changes a node over time, run by the action manager
// through Node::runAction. Finite actions map their progress (0 to 1) to a state of the node;
// interval actions last a duration, instant actions happen in one step.
//
// Time is exact: composite actions carry the time left over from a finished part into the next
// one, so parts shorter than a frame still each complete, in order, with their exact end state.
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to `target` and starts it from the beginning.
    virtual void startWithTarget(Node* target);
    /// Detaches the action from its node; called when it ends or is removed.
    virtual void stop();
    /// True once the action has nothing left to do.
    virtual bool isDone() const { return true; }
    /// Advances the action by one frame of `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies the state at `progress`, 0 at the start and 1 at the end.
    virtual void update(double /*progress*/) {}

    /// The node being animated; none once stopped.
    Node* getTarget() const { return target_; }
    /// The node the action was last started on, kept after it stops.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

/// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0.f ? 0.f : duration) {}
    void setDuration(float duration) { duration_ = duration < 0.f ? 0.f : duration; }

  private:
    float duration_ = 0.f;
};

/// An action that lasts its duration; each step maps the time run so far to a progress.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= getDuration(); }
    void step(float dt) override;
    /// Seconds run since the start.
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

  private:
    double elapsed_ = 0.0;
};

/// An action that completes in the step that first runs it.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

  protected:
    ActionInstant() : FiniteTimeAction(0.f) {}

  private:
    bool done_ = false;
};

namespace detail {
/// Hands a freshly made object to the autorelease pool, as create() factories do.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}
}  // namespace detail

}  // namespace engine
