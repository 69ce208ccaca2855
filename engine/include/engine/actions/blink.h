// Blinking: the node hides and shows `times` times over the duration, each blink hidden for the
// first half of its share of the time, and ends with the visibility it had at the start.
#pragma once

#include "engine/actions/action.h"

namespace engine {

class Blink : public ActionInterval {
  public:
    /// Blinks `times` times in `duration` seconds.
    static Blink* create(float duration, unsigned times);
    void startWithTarget(Node* target) override;
    void update(double progress) override;
    void stop() override;

  private:
    Blink(float duration, unsigned times) : ActionInterval(duration), times_(times) {}
    unsigned times_;
    bool originallyVisible_ = true;
};

}  // namespace engine
