/*
 * Builds the bar and runs the double-diamond mode as one action sequence on the bar itself.
 * start() moves both callbacks into that sequence, and stopAndHide() drops the sequence, so
 * callbacks that have not run yet are dropped with it. active_ keeps a second start() from running
 * two sequences at once, while ticksLeft_ is set by start() and lowered by each tick.
 */
#include "stacking/double_diamond_bar.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/render/progress_timer.h"
#include "engine/widgets/label.h"

namespace {
constexpr int kIconZ = 20;
constexpr int kDoublingTicks = DoubleDiamondBar::kTicks + 1;  // the last shows an empty bar
constexpr float kTickSeconds = 0.01f;
}  // namespace

bool DoubleDiamondBar::init(float unit) {
    if (!Sprite::init()) {
        return false;
    }
    setTexture("splash_progress_bar_out.png");
    setContentSize({16.f * unit, unit});
    const engine::Vec2 middle(8.f * unit, 0.5f * unit);

    auto* fillPicture = engine::Sprite::create("diamond_scale_progress_bar_in.png");
    fill_ = engine::ProgressTimer::create(fillPicture);
    if (fill_ == nullptr) {
        return false;
    }
    fill_->setType(engine::ProgressTimer::Type::BAR);
    fill_->setMidpoint({0.f, 0.f});
    // The fill changes along x alone, so it keeps its height as it runs down.
    fill_->setBarChangeRate({1.f, 0.f});
    const float pictureHeight = fill_->getContentSize().height;
    // One scale for both directions makes the fill a unit high: a picture 40 points high with a
    // unit of 20 is scaled by 0.5. A height of zero falls back to 1 to avoid dividing by it.
    fill_->setScale(pictureHeight > 0.f ? unit / pictureHeight : 1.f);
    fill_->setPercentage(50.f);
    fill_->setPosition(middle);
    addChild(fill_);

    auto* icon = engine::Sprite::create("hub/btn_coin_placeholder_icon.png");
    icon->setContentSize({unit, unit});
    icon->setPosition(middle);
    addChild(icon, kIconZ, "icon");
    auto* times = engine::Label::createWithTTF("X 2", "fonts/BradBunR.ttf", 7.f);
    if (times == nullptr) {
        return false;
    }
    times->setAnchorPoint({0.f, 0.5f});
    times->setPosition(1.5f * unit, 0.5f * unit);
    icon->addChild(times, 0, "timesLabel");

    setVisible(false);
    return true;
}

void DoubleDiamondBar::start(std::function<void()> onDoublingStarts,
                             std::function<void()> onDoublingEnds) {
    if (active_) {
        return;
    }
    active_ = true;
    // Set afresh for each run, because a full run ends at -1 and a stopped one keeps its old
    // count.
    ticksLeft_ = kTicks;
    setScale(0.01f);
    setVisible(true);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.1f, 1.2f),
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.f),
        engine::CallFunc::create([this, onDoublingStarts = std::move(onDoublingStarts)] {
            // Filled only after the pop-in, which shows whatever the fill last held: 50 % the
            // first time, 0 % after a full run.
            fill_->setPercentage(100.f);
            if (onDoublingStarts) {
                onDoublingStarts();
            }
        }),
        engine::Repeat::create(
            engine::Sequence::create(engine::DelayTime::create(kTickSeconds),
                                     engine::CallFunc::create([this] { tick(); })),
            kDoublingTicks),
        engine::CallFunc::create([this, onDoublingEnds = std::move(onDoublingEnds)] {
            // Cleared before the callback, so a start() made from onDoublingEnds is not ignored.
            active_ = false;
            setVisible(false);
            if (onDoublingEnds) {
                onDoublingEnds();
            }
        })));
}

void DoubleDiamondBar::stopAndHide() {
    // This stops every action on the bar, including any the caller has run on it.
    stopAllActions();
    active_ = false;
    setVisible(false);
}

void DoubleDiamondBar::tick() {
    // Drawn before the count drops: 1000 gives 100 %, 500 gives 50 %, and the extra tick at 0
    // empties the bar. The cast prevents an integer division.
    fill_->setPercentage(static_cast<float>(ticksLeft_) / kTicks * 100.f);
    --ticksLeft_;
}
