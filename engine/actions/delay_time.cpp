/*
 * Creates an autoreleased action from a duration in seconds.
 */
#include "engine/actions/delay_time.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return detail::autoreleased(new DelayTime(duration));
}

}  // namespace engine
