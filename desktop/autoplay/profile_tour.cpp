/*
 * Walks from the main menu through the leaderboard and the avatar editor, saves a new look and
 * nickname, then asks the service for the stored profile. The walk is a fixed list of steps: a
 * frame tries the current one, and the tour moves on only when that step reports success. An alert
 * from the player service stops it for good.
 */
#include "desktop/autoplay/profile_tour.h"

#include "engine/scene/scene.h"
#include "engine/widgets/text_field.h"
#include "profile/tov_hub_alert_layer.h"
#include "profile/tov_hub_player_setting_layer.h"
#include "service/tov_hub_service.h"

namespace {

using Editor = TovHubPlayerSettingLayer;

constexpr const char* kRecordIcon = "playerRecordIconButton";
constexpr const char* kLeaderboard = "leaderboardLayer";

}  // namespace

// The answer is held by shared pointer because the service's reply may arrive after the asking
// step is over.
ProfileTour::ProfileTour(ScreenTapper& tapper)
    : tapper_(tapper), answer_(std::make_shared<std::optional<PlayerDetailModel>>()) {
    using Kind = Step::Kind;
    steps_ = {
        {Kind::tap, {kRecordIcon}},
        {Kind::tap, {"populationTab"}},
        {Kind::tap, {"bestScoreTab"}},
        {Kind::tap, {"leaderboardAvatarButton"}},
        {Kind::tap, {"tab_brow"}},
        {Kind::tap, {"piece_1", "piece_2"}},
        {Kind::tap, {"color_3", "color_5"}},
        {Kind::tap, {Editor::kEditButtonName}},
        {Kind::typeNickName, {}},
        {Kind::tap, {Editor::kSaveButtonName}},
        // The popup comes back once the save is answered; only then can CLOSE be tapped.
        {Kind::tap, {Editor::kCloseButtonName}},
        {Kind::tap, {"leaderboardBackButton"}},
        {Kind::awaitMenu, {}},
        {Kind::askProfile, {}},
    };
}

void ProfileTour::frame(engine::Scene* menu) {
    if (stopped_ || next_ >= steps_.size()) {
        return;
    }
    // Looked for before the step, so nothing is tapped while the alert shows. The count starts at
    // 1: a failed save found while waiting for CLOSE reads "step 11 of 14".
    if (menu->findDescendantByName(TovHubAlertLayer::kBoxName) != nullptr) {
        stopped_ = true;  // left showing, for whoever watches the run
        blockedOn_ = "the player service's alert (a request failed) at step " +
                     std::to_string(next_ + 1) + " of " + std::to_string(steps_.size());
        return;
    }
    // A step that isn't ready is tried again next frame, with no time limit here; the bot's own
    // stall watch ends an endless wait.
    if (take(steps_[next_], menu)) {
        ++next_;
    }
}

bool ProfileTour::take(const Step& step, engine::Scene* menu) {
    switch (step.kind) {
        case Step::Kind::tap:
            // The names are alternatives in order of preference: `piece_2` is tried only when
            // `piece_1` can't be tapped.
            for (const std::string& button : step.buttons) {
                if (tapper_.tapButton(menu, button)) {
                    return true;
                }
            }
            return false;
        case Step::Kind::typeNickName: {
            auto* field = dynamic_cast<engine::TextField*>(
                menu->findDescendantByName(Editor::kNickNameFieldName));
            // Typing waits until the field is attached, or the text would have nowhere to go.
            if (field == nullptr || !field->isAttached()) {
                return false;
            }
            // As a player would: clear what is there, then type the new name.
            tapper_.type(Editor::kNickNameMaxLength, kNickName);
            return true;
        }
        case Step::Kind::awaitMenu:
            // The record icon stays beneath the leaderboard all along: wait for the layer to go.
            return menu->findDescendantByName(kLeaderboard) == nullptr &&
                   tapper_.usableButton(menu, kRecordIcon) != nullptr;
        case Step::Kind::askProfile: {
            // The callback holds its own reference to the answer and not the tour itself.
            std::shared_ptr<std::optional<PlayerDetailModel>> answer = answer_;
            TovHubService::GetInstance()->requestPlayerDetail(
                [answer](bool success, PlayerDetailModel model) {
                    // A failed request leaves the answer as it was.
                    if (success) {
                        *answer = std::move(model);
                    }
                });
            // Done once the request is made, without waiting for the reply.
            return true;
        }
    }
    return false;
}
