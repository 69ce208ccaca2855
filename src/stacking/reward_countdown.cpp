/*
 * Keeps a reward button disabled until a fixed time, with a scheduled tick on the label doing the
 * waiting. Each tick works out the time left from the clock instead of counting down, so late or
 * missed ticks do not add up.
 */
#include "stacking/reward_countdown.h"

#include <string>
#include <utility>

#include "engine/base/clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "stacking/time_text.h"

namespace {
const std::string kTickKey = "rewardCountdown";
const std::string kReadyText = "ready";
}  // namespace

void runRewardCountdown(engine::Label* label, engine::Button* button, int64_t readyTime,
                        std::function<void()> onReady) {
    button->setEnabled(false);
    // Done before the time check, so an earlier countdown cannot overwrite the "ready" shown
    // below.
    label->unschedule(kTickKey);
    if (engine::Clock::nowSeconds() >= readyTime) {
        label->setString(kReadyText);
        button->setEnabled(true);
        // onReady is not called on this path; it reports a countdown that ran out.
        return;
    }
    // The button is held so that a tick never reaches one the HUD has already let go.
    engine::RefPtr<engine::Button> heldButton(button);
    label->schedule(
        [label, heldButton, readyTime, onReady = std::move(onReady)](float) {
            const int64_t left = readyTime - engine::Clock::nowSeconds();
            // With readyTime 1000, a tick at 990 shows 10 seconds and one at 1000 finds 0 left and
            // finishes.
            if (left < 1) {
                label->setString(kReadyText);
                label->unschedule(kTickKey);
                heldButton->setEnabled(true);
                if (onReady) {
                    onReady();
                }
                return;
            }
            label->setString(buildStrTimeFromLong(static_cast<long>(left)));
        },
        1.f, kTickKey);
}
