// What the bot does on the city map. Ordering (`build:T`): it taps tower T's button (scrolling
// the tower list to it), unlocks it if the diamonds allow, orders it into the build-tower round,
// and once the round has handed the building over, confirms its place. A tower the player cannot
// afford stops the order on the not-enough notice (blockedOn() says why). The tour (`city-tour`):
// it pans, pinches out and in, taps a building and closes its popup, taps the rocks and declines
// the land, and stops.
#pragma once

#include <string>

#include "desktop/autoplay/autoplay_plan.h"
#include "desktop/autoplay/screen_tapper.h"

class CityMapScene;

class CityVisit {
  public:
    CityVisit(ScreenTapper& tapper, const AutoplayPlan& plan);

    /// One look at the city; at most one touch.
    void frame(CityMapScene* city);
    bool finished() const { return finished_; }
    /// Whether the tower has been ordered (the round that builds it may follow).
    bool ordered() const { return ordered_; }
    /// Why the visit cannot go on; empty while it can.
    const std::string& blockedOn() const { return blockedOn_; }

  private:
    void order(CityMapScene* city);
    /// Unlocks and builds through the tower's popups; closes any other popup.
    void answerOrderPopup(CityMapScene* city);
    void place(CityMapScene* city);
    void tour(CityMapScene* city);
    /// Closes whatever popup is open with its way out; whether one was open.
    bool declinePopup(CityMapScene* city);

    ScreenTapper& tapper_;
    AutoplayPlan plan_;
    bool ordered_ = false;
    bool finished_ = false;
    std::string blockedOn_;
    int tourStep_ = 0;
    int framesOnStep_ = 0;
};
