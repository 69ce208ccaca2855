/*
 * Builds the badge from values parked in static fields: createWithData stores the record, size and
 * handler before it creates the node, because init takes no arguments and reads them from there.
 * setGamePlayerRecord later swaps the record and redraws avatar and rank in place, so it needs an
 * icon whose init succeeded.
 */
#include "profile/tov_hub_player_record_icon.h"

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "profile/avatar_object.h"
#include "profile/player_rank.h"
#include "profile/service_screen.h"
#include "ui/node_sizing.h"

GamePlayerRecord TovHubPlayerRecordIcon::gamePlayerRecord;
float TovHubPlayerRecordIcon::boxSize = 0.f;
std::function<void()> TovHubPlayerRecordIcon::onClick;

namespace {

// The bound is inclusive: with `worst` at 10000, rank 10000 is shown and 10001 is not.
bool isShownRank(int rank, int worst) {
    return isRanked(rank) && rank <= worst;
}

}  // namespace

// Defined here, where AvatarObject is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
TovHubPlayerRecordIcon::TovHubPlayerRecordIcon() = default;

TovHubPlayerRecordIcon::~TovHubPlayerRecordIcon() = default;

TovHubPlayerRecordIcon* TovHubPlayerRecordIcon::createWithData(GamePlayerRecord record,
                                                               float boxSize,
                                                               std::function<void()> callback) {
    gamePlayerRecord = std::move(record);
    // The parameter hides the static field of the same name, so the field has to be qualified.
    TovHubPlayerRecordIcon::boxSize = boxSize;
    onClick = std::move(callback);
    return engine::create<TovHubPlayerRecordIcon>();
}

bool TovHubPlayerRecordIcon::init() {
    const float b = boxSize;
    setContentSize(engine::Size(1.5f * b, 2.f * b));
    const engine::Vec2 centre(0.75f * b, b);

    button_ = engine::Button::create("tov_service/player_record_icon.png");
    if (button_ == nullptr) {
        return false;
    }
    button_->setName("playerRecordIconButton");
    scaleToHeight(button_, 2.f * b);
    button_->setPosition(centre);
    // The handler is looked up at the tap, not captured, so a later createWithData also changes
    // what this button calls.
    button_->addTouchEndedCallback([](engine::Button*) {
        if (onClick) {
            onClick();
        }
    });
    addChild(button_);

    avatar_ = std::make_unique<AvatarObject>(gamePlayerRecord.avatar);
    // Makes the avatar 1.2 b wide: with b 50 and a content width of 200 the scale is 60 / 200 =
    // 0.3.
    avatar_->setScale(1.2f * b / avatar_->getContentSize().width);
    avatar_->setPosition(engine::Vec2(0.75f * b, 1.4f * b));
    avatar_->getMainSprite()->setName("playerRecordIconAvatar");
    addChild(avatar_->getMainSprite());

    const int rank = gamePlayerRecord.rank;
    rankLabel_ =
        engine::Label::createWithTTF(isShownRank(rank, 10000) ? std::to_string(rank) : "No Rank",
                                     kServiceMediumFont, 6.f, 0.f, engine::TextHAlignment::Center);
    if (rankLabel_ == nullptr) {
        return false;
    }
    rankLabel_->setName("playerRecordIconRank");
    rankLabel_->setTextColor(engine::Color4B(255, 255, 255, 255));
    rankLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    rankLabel_->setContentSize(engine::Size(1.5f * b, 0.5f * b));
    rankLabel_->setPosition(0.75f * b, 0.25f * b);
    addChild(rankLabel_);
    return true;
}

void TovHubPlayerRecordIcon::setGamePlayerRecord(GamePlayerRecord record) {
    gamePlayerRecord = std::move(record);
    avatar_->renderAvatar(gamePlayerRecord.avatar);
    const int rank = gamePlayerRecord.rank;
    rankLabel_->setString(isShownRank(rank, 1000) ? "#" + std::to_string(rank) : "NO RANK");
}
