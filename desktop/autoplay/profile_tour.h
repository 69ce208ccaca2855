// The bot's walk through the player's profile: the menu's record icon opens the leaderboards (the
// menu registers a player the service does not know yet on the way), both tabs are shown, the
// avatar editor changes the brows' piece and colour and the nickname, saves and closes, and back
// on the menu the bot asks the service for the profile as it now stands. Each step waits for its
// button as long as it takes; an alert (a request that failed) stops the walk for good, and
// blockedOn() says so: a run that cannot go through never ends as a finished tour.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/autoplay/screen_tapper.h"
#include "service/player_identity_models.h"

namespace engine {
class Scene;
}  // namespace engine

class ProfileTour {
  public:
    /// The nickname the bot types in place of the one it had.
    static constexpr const char* kNickName = "Stacking Bot";

    explicit ProfileTour(ScreenTapper& tapper);

    /// One look at the menu and what is open over it; at most one tap.
    void frame(engine::Scene* menu);
    /// True once the service has answered with the saved profile.
    bool finished() const { return answer_->has_value(); }
    /// The profile the service gave back after the save; empty until it has.
    const std::optional<PlayerDetailModel>& savedProfile() const { return *answer_; }
    /// Why the walk stopped short; empty while it goes on.
    const std::string& blockedOn() const { return blockedOn_; }

  private:
    struct Step {
        enum class Kind { tap, typeNickName, awaitMenu, askProfile };
        Kind kind;
        /// For a tap: the buttons that will do, the first usable one is tapped (the editor
        /// disables the piece or colour already chosen).
        std::vector<std::string> buttons;
    };
    /// Whether the step is done; it may tap, type or send.
    bool take(const Step& step, engine::Scene* menu);

    ScreenTapper& tapper_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool stopped_ = false;
    std::string blockedOn_;
    // Shared with the request in flight, which may outlive the tour.
    std::shared_ptr<std::optional<PlayerDetailModel>> answer_;
};
