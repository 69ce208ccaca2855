// A bot that plays a stacking round (the quick game or the build-tower round) by touching the
// screen as a player would: it watches the crane and the tower, taps to drop when the floor is
// where it aims, and answers the popups as its spec says. It never calls the scene's methods; it
// reads what is on screen and queues touches for the frame loop, one tap at a time. Its random
// aim draws from its own generator.
#pragma once

#include <map>
#include <random>
#include <string>

#include "desktop/autoplay/autoplay_spec.h"
#include "engine/base/geometry.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class StackingRoundScene;

class AutoplayBot {
  public:
    AutoplayBot(const AutoplaySpec& spec, unsigned int seed);

    /// Looks at the running scene once and queues at most one tap.
    void frame();

  private:
    void playRound(StackingRoundScene* scene);
    /// Answers whichever popup is open; true when one is (nothing else is touched then).
    bool answerPopups(engine::Scene* scene);
    /// Claims timed rewards and buys boosters as the spec allows; true when it tapped.
    bool useHud(StackingRoundScene* scene);
    void aimAndDrop(StackingRoundScene* scene);

    /// The named button when it is on screen, enabled, opaque and has stood still a moment.
    engine::Button* usableButton(engine::Scene* scene, const std::string& name);
    bool tapButton(engine::Scene* scene, const std::string& name);
    void tapAt(const engine::Vec2& world);

    AutoplaySpec spec_;
    std::mt19937 random_;
    int nextTouchId_ = 1000;
    int quietFrames_ = 0;  ///< frames to leave the screen alone after a tap
    /// Where a button was seen, for how many frames in a row, and when it was last counted.
    struct SteadyButton {
        engine::Vec2 place;
        int frames = 0;
        long long lastFrame = -1;
    };
    std::map<std::string, SteadyButton> steadyButtons_;
    long long frames_ = 0;
    // The crane's last two places, for guessing where the next frame puts it.
    float lastCraneX_ = 0.f;
    bool craneSeen_ = false;
    int stillFrames_ = 0;
    float aimShare_ = 0.f;  ///< this floor's aim, drawn when the crane gets it
    bool aimDrawn_ = false;
    const void* boughtForFloor_ = nullptr;  ///< the floor the last target booster was bought for
    bool pauseOpened_ = false;
};
