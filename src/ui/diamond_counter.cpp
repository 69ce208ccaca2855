/*
 * Shows the stored diamonds less those still on their way. The store is credited at once, while
 * inFlight_ holds the amount back from the label until arrive() releases it: with 100 stored and
 * 20 granted in full, the store goes to 120 but the label stays at 100 until arrive(20).
 * updateCoinValue() skips the waiting and shows a change immediately. Between raise() and lower()
 * the counter has a z above 20, the one popup layers use.
 */
#include "ui/diamond_counter.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/game_data_manager.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"

namespace {
const char* const kHolderPicture = "hub/btn_coin_placeholder.png";
const char* const kIconPicture = "hub/btn_coin_placeholder_icon.png";
const char* const kFont = "fonts/BradBunR.ttf";
constexpr float kFontSize = 7.f;
constexpr int kHolderZ = 10;
constexpr int kIconZ = 11;
constexpr int kRaisedHolderZ = 21;
constexpr int kRaisedIconZ = 22;
constexpr unsigned kSparkleParticles = 10;
}  // namespace

DiamondCounter::DiamondCounter(engine::Node* parent, const engine::Vec2& centre, float unit,
                               CoinIconPlacement placement) {
    build(parent, centre, unit, placement);
}

void DiamondCounter::build(engine::Node* parent, const engine::Vec2& centre, float unit,
                           CoinIconPlacement placement) {
    unit_ = unit;
    holder_ = engine::Sprite::create(kHolderPicture);
    holder_->setContentSize(engine::Size(8.f * unit, 1.5f * unit));
    holder_->setPosition(centre);
    parent->addChild(holder_.get(), kHolderZ);

    label_ = engine::Label::createWithTTF("", kFont, kFontSize);
    if (label_) {
        label_->setTextColor(engine::Color4B(engine::Color3B::white()));
        label_->setPosition(4.f * unit, 0.75f * unit);
        holder_->addChild(label_.get());
    }

    icon_ = engine::Sprite::create(kIconPicture);
    icon_->setContentSize(engine::Size(1.5f * unit, 1.5f * unit));
    // Both placements put the icon at the same point: the holder's left edge is 4u from its
    // centre, and 0.75u inward gives 3.25u. They differ in the parent, and so in what the icon is
    // ordered and moved with.
    if (placement == CoinIconPlacement::Beside) {
        icon_->setPosition(centre.x - 3.25f * unit, centre.y);
        parent->addChild(icon_.get(), kIconZ);
    } else {
        icon_->setPosition(0.75f * unit, 0.75f * unit);
        holder_->addChild(icon_.get(), kIconZ);
    }
    showValue();
}

void DiamondCounter::updateCoinValue(int delta) {
    GameDataManager* store = GameDataManager::GetInstance();
    if (delta >= 0) {
        store->creditCoin(delta);
    } else {
        // -INT_MIN does not fit in an int, so that one value spends INT_MAX instead.
        store->spendCoin(delta == INT_MIN ? INT_MAX : -delta);
    }
    showValue();
    if (delta > 0) {
        sparkle();
    }
}

void DiamondCounter::grant(int amount) {
    // Holds back what creditCoin() returns, not the amount asked for. The label needs no redraw
    // while the gain and the held-back amount cancel out.
    expectArrival(GameDataManager::GetInstance()->creditCoin(amount));
}

void DiamondCounter::expectArrival(int amount) {
    inFlight_ += std::max(amount, 0);
}

// With 20 on the way, arrive(50) releases 20 and leaves inFlight_ at 0.
void DiamondCounter::arrive(int amount) {
    // More than was granted would show diamonds the store does not hold.
    inFlight_ -= std::min(amount, inFlight_);
    showValue();
    if (amount > 0) {
        sparkle();
    }
}

void DiamondCounter::refresh() {
    showValue();
}

engine::Vec2 DiamondCounter::iconWorldPosition() const {
    // The zero vector stands for the icon's anchor point; world space gives the same answer for
    // both placements.
    return icon_->convertToWorldSpaceAR(engine::Vec2());
}

void DiamondCounter::raise() {
    holder_->setLocalZOrder(kRaisedHolderZ);
    // For an icon inside the holder this only orders it among the holder's children; the holder's
    // own z lifts it.
    icon_->setLocalZOrder(kRaisedIconZ);
}

void DiamondCounter::lower() {
    holder_->setLocalZOrder(kHolderZ);
    icon_->setLocalZOrder(kIconZ);
}

void DiamondCounter::showValue() {
    if (label_) {
        label_->setString(std::to_string(GameDataManager::GetInstance()->totalCoin - inFlight_));
    }
}

void DiamondCounter::sparkle() {
    // A short twinkle of white stars over the icon; it removes itself once the last one fades.
    engine::ParticleSystem* stars =
        engine::ParticleSystem::createWithTotalParticles(kSparkleParticles);
    stars->setTexture("twinkle.png");
    stars->setEmissionRate(engine::ParticleSystem::kEmitAllAtOnce);
    stars->setDuration(0.1f);
    stars->setLife(0.5f);
    stars->setLifeVar(0.2f);
    stars->setStartColor(engine::Color4B(255, 255, 255, 255));
    stars->setEndColor(engine::Color4B(255, 255, 255, 0));
    stars->setStartSize(0.8f * unit_);
    stars->setStartSizeVar(0.3f * unit_);
    stars->setEndSize(0.f);
    stars->setSpeed(0.5f * unit_);
    stars->setSpeedVar(0.25f * unit_);
    stars->setAngleVar(180.f);
    stars->setPosVar(engine::Vec2(0.5f * unit_, 0.5f * unit_));
    stars->setPositionType(engine::ParticleSystem::PositionType::Relative);
    stars->setAutoRemoveOnFinish(true);
    // Child positions count from the icon's lower left corner, so half its size is the centre.
    const engine::Size& iconSize = icon_->getContentSize();
    stars->setPosition(iconSize.width / 2.f, iconSize.height / 2.f);
    icon_->addChild(stars, 1);
}
