// Easing: wraps an interval action and reshapes its progress over the same duration. With rate
// r, EaseIn uses t^r (slow start), EaseOut t^(1/r) (slow end) and EaseInOut the symmetric pair
// (t^r on the first half, mirrored on the second). All three keep the exact start and end.
#pragma once

#include "engine/actions/action.h"

namespace engine {

/// The shared part of the easings: runs the inner action with a reshaped progress.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

  protected:
    ActionEase(ActionInterval* inner, float rate);
    ~ActionEase() override;
    /// The inner action's progress for the wrapper's progress.
    virtual double ease(double progress) const = 0;
    float rate_;

  private:
    ActionInterval* inner_;  // retained
};

class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* inner, float rate);

  private:
    using ActionEase::ActionEase;
    double ease(double progress) const override;
};

class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* inner, float rate);

  private:
    using ActionEase::ActionEase;
    double ease(double progress) const override;
};

class EaseInOut : public ActionEase {
  public:
    static EaseInOut* create(ActionInterval* inner, float rate);

  private:
    using ActionEase::ActionEase;
    double ease(double progress) const override;
};

}  // namespace engine
