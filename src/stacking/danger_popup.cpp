/*
 * Runs the popup as one action sequence on its panel: pop-in, countdown ticks, shrink, then the
 * time-out callback. The continue button stops that sequence and runs its own shrink, so the
 * time-out callback is then dropped. Both paths end in closeThen(), which removes the popup before
 * calling out. The count lives in the caller's variable, reached through a pointer on each tick.
 */
#include "stacking/danger_popup.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "stacking/one_shot_button.h"
#include "ui/popup_animations.h"

namespace {
// One more than the starting count, because tick() draws before it lowers the count: the draws go
// from 500 down to 0, and a full run leaves the count at -1.
constexpr int kDangerTicks = 501;
}  // namespace

DangerPopup* DangerPopup::open(engine::Node* scene, float unit, const engine::Size& visibleSize,
                               int& countdown, Callbacks callbacks) {
    // The count is reset even when the popup cannot be placed and null is returned.
    countdown = 500;
    auto* popup = static_cast<DangerPopup*>(placePopupLayer(engine::create<DangerPopup>(), scene));
    if (popup == nullptr) {
        return nullptr;
    }
    // build() starts the actions that use the count and the callbacks, so both are stored before
    // it.
    popup->countdown_ = &countdown;
    popup->callbacks_ = std::move(callbacks);
    popup->build(unit, visibleSize);
    return popup;
}

void DangerPopup::build(float unit, const engine::Size& visibleSize) {
    engine::Sprite* panel = engine::Sprite::create();
    // The children use the panel's own coordinates, so x = 8 units is the middle of its 16.
    panel->setContentSize(engine::Size(16.f * unit, 20.f * unit));
    panel->setPosition(visibleSize.width / 2.f, visibleSize.height / 2.f);

    engine::Sprite* dial = engine::Sprite::create("hub/danger_countdown.png");
    dial->setContentSize(engine::Size(8.f * unit, 8.f * unit));
    engine::ProgressTimer* indicator = engine::ProgressTimer::create(dial);
    indicator->setPosition(8.f * unit, 10.f * unit);
    indicator->setPercentage(100.f);
    panel->addChild(indicator);

    engine::Sprite* title = engine::Sprite::create("hub/danger_title.png");
    title->setContentSize(engine::Size(12.f * unit, 3.5f * unit));
    title->setPosition(8.f * unit, 18.f * unit);
    panel->addChild(title);

    // One video per continue, however fast the taps.
    addOneShotButton(panel, "hub/btn_continue.png", "continueButton", 3.f * unit,
                     engine::Vec2(8.f * unit, 1.5f * unit), [this, panel] {
                         // The countdown and the shrink both run on the panel, so the stop must
                         // come before the shrink; the other way round it would stop the shrink
                         // too.
                         panel->stopAllActions();
                         runShrink(panel, [this] { closeThen(callbacks_.onContinue); });
                     });
    addChild(panel);

    panel->setScale(0.1f);
    panel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.1f, 0.8f),
        engine::ScaleTo::create(0.05f, 1.f),
        engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(0.01f),
                                                        engine::CallFunc::create([this, indicator] {
                                                            tick(indicator);
                                                        })),
                               kDangerTicks),
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.3f),
        engine::ScaleTo::create(0.3f, 0.1f),
        engine::CallFunc::create([this] { closeThen(callbacks_.onTimeOut); })));
}

void DangerPopup::tick(engine::ProgressTimer* indicator) {
    // The cast keeps this from being an integer division: a count of 250 gives 50 %, where whole
    // numbers would give 0.
    indicator->setPercentage(static_cast<float>(*countdown_) / 500.f * 100.f);
    --*countdown_;
}

// `then` is taken by value, so this copy can still run after callbacks_ has gone with the popup.
void DangerPopup::closeThen(std::function<void()> then) {
    // The popup may go with its parent's last reference: nothing of it is touched afterwards.
    removeAllChildrenWithCleanup(true);
    removeFromParent();
    if (then) {
        then();
    }
}
