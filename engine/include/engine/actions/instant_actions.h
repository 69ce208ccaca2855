// Actions that happen at once, mostly as steps of a sequence: call a function, show or hide the
// node, or take it off the scene (with clean-up, so its actions and timers end too).
#pragma once

#include <functional>

#include "engine/actions/action.h"

namespace engine {

/// Calls a function once.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    void update(double progress) override;

  private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

/// Removes the node from its parent, with clean-up.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void update(double progress) override;

  private:
    RemoveSelf() = default;
};

/// Makes the node visible.
class Show : public ActionInstant {
  public:
    static Show* create();
    void update(double progress) override;

  private:
    Show() = default;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(double progress) override;

  private:
    Hide() = default;
};

}  // namespace engine
