// A bot that plays a stacking round (the quick game or the build-tower round) by touching the
// screen as a player would: it watches the crane and the tower, taps to drop when the floor is
// where it aims, and answers the popups as its plan says. It never calls the scene's methods; it
// reads what is on screen and queues touches for the frame loop, one tap at a time. Its random aim
// draws from its own generator.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "desktop/autoplay/autoplay_plan.h"
#include "desktop/autoplay/city_visit.h"
#include "desktop/autoplay/menu_tour.h"
#include "desktop/autoplay/profile_tour.h"
#include "desktop/autoplay/screen_tapper.h"

namespace engine {
class Scene;
}  // namespace engine
class StackingRoundScene;

class AutoplayBot {
  public:
    AutoplayBot(const AutoplayPlan& plan, unsigned int seed);

    /// Looks at the running scene once and queues at most one tap.
    void frame();
    /// A scenario that ends on its own has done all it set out to do.
    bool finished() const;
    /// The profile the service gave back after the profile scenario's save; empty otherwise.
    const std::optional<PlayerDetailModel>& savedProfile() const {
        return profileTour_.savedProfile();
    }
    /// What the plan waited for when it cannot finish; empty while it can. The bot touches
    /// nothing more once it is set.
    const std::string& blockedOn() const { return blockedOn_; }
    /// Steps a scenario left out, and why.
    const std::vector<std::string>& skipped() const { return menuTour_.skipped(); }
    /// Plays on but touches nothing: a recorded run plays its touches back while the bot keeps
    /// its own account (a scenario's end, its questions to the service).
    void mute() { tapper_.mute(); }

  private:
    /// Nothing touched for this long (a minute of game time) is a plan that cannot finish.
    static constexpr int kMostUntouchedFrames = 60 * 60;

    /// Notes a scenario that cannot go on, or a stall with nothing to touch.
    void watchForAStall(engine::Scene* scene);
    /// Closes what the menu shows and starts the next round, or tours the menu.
    void useMenu(engine::Scene* menu);
    /// Reads to its end and closes whatever menu popup is open; true when one is.
    bool closeMenuPopup(engine::Scene* menu);
    void playRound(StackingRoundScene* scene);
    /// Answers whichever popup is open; true when one is (nothing else is touched then).
    bool answerPopups(engine::Scene* scene);
    /// Claims timed rewards and buys boosters as the plan allows; true when it tapped.
    bool useHud(StackingRoundScene* scene);
    void aimAndDrop(StackingRoundScene* scene);

    AutoplayPlan plan_;
    std::mt19937 random_;
    ScreenTapper tapper_;
    MenuTour menuTour_;
    CityVisit cityVisit_;
    ProfileTour profileTour_;
    // The crane's last two places, for guessing where the next frame puts it.
    float lastCraneX_ = 0.f;
    bool craneSeen_ = false;
    int stillFrames_ = 0;
    float aimShare_ = 0.f;  ///< this floor's aim, drawn when the crane gets it
    bool aimDrawn_ = false;
    const void* boughtForFloor_ = nullptr;  ///< the floor the last target booster was bought for
    bool pauseOpened_ = false;
    bool idleByPlan_ = false;  ///< this frame touched nothing on purpose (the pause left open)
    int framesUntouched_ = 0;
    std::string blockedOn_;
};
