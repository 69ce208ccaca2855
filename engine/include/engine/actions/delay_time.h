// An action that does nothing for a while: the pause between the parts of a sequence.
#pragma once

#include "engine/actions/action.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    /// Waits `duration` seconds.
    static DelayTime* create(float duration);

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
