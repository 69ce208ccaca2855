/*
 * Shows a prize wheel on its own popup layer and lets a small state machine decide which presses
 * and calls count. A spin press moves Open to WaitingForVideo; the owner then starts the spin or
 * reports a video closed early, which leads back to Open. A spin draws its segment, turns the
 * wheel, pays through onClaimed and ends in Done. Closing passes through Leaving, plays the exit
 * and removes the layer before onClosed is called.
 */
#include "stacking/lucky_wheel_screen.h"

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "stacking/loading_indicator.h"
#include "stacking/lucky_wheel_draw.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kSpinSeconds = 8.f;
constexpr float kSpinEaseRate = 2.f;
}  // namespace

LuckyWheelScreen* LuckyWheelScreen::open(engine::Node* scene, const ScreenLayout& area,
                                         bool videoLoaded, RewardPopupCallbacks callbacks) {
    auto* screen = engine::create<LuckyWheelScreen>();
    screen->callbacks_ = std::move(callbacks);
    screen->area_ = area;
    PopupLayer* layer = openPopupLayer(scene);
    screen->setContentSize(layer->getContentSize());
    layer->addChild(screen);
    screen->build(area, videoLoaded);
    return screen;
}

void LuckyWheelScreen::build(const ScreenLayout& area, bool videoLoaded) {
    const float u = area.unit;
    const float w = area.visibleSize.width;
    const float h = area.visibleSize.height;

    container_ = engine::Node::create();
    container_->setAnchorPoint({0.5f, 0.5f});
    container_->setContentSize({14.f * u, 20.f * u});
    container_->setPosition(w / 2.f, h / 2.f);
    // Starts at a tenth of its size; the sequence below overshoots to 1.5 and settles at 1 after
    // 0.2 s, and then the title and spin button slide in.
    container_->setScale(0.1f);
    addChild(container_, 0, "wheelContainer");
    wheel_ = engine::Sprite::create("hub/ls_screen_in.png");
    wheel_->setContentSize({14.f * u, 14.f * u});
    wheel_->setPosition(7.f * u, 13.f * u);
    container_->addChild(wheel_, 0, "wheel");
    auto* frame = engine::Sprite::create("hub/ls_screen_out.png");
    frame->setContentSize({14.f * u, 20.f * u});
    frame->setPosition(7.f * u, 10.f * u);
    container_->addChild(frame);

    title_ = engine::Sprite::create("hub/ls_screen_title.png");
    title_->setContentSize({3.5f * u * 4.857143f, 3.5f * u});
    // The title is 3.5 × 4.857143 = 17 units wide, so a centre 8.5 units left of the screen puts
    // its right edge at x = 0, just out of sight.
    title_->setPosition(-8.5f * u, h / 2.f + 13.f * u);
    addChild(title_, 0, "title");

    spinButton_ = createClickButton("hub/ls_screen_btn_free.png", [this] { pressSpin(); });
    scaleToHeight(spinButton_, 3.f * u);
    // The bounding box gives the width after scaling, which puts the button's left edge on the
    // right screen edge.
    const float spinHalfWidth = spinButton_->getBoundingBox().size.width / 2.f;
    spinButton_->setPosition(w + spinHalfWidth, h / 2.f - 13.f * u);
    addChild(spinButton_, 0, "spinButton");
    if (!videoLoaded) {
        spinButton_->setEnabled(false);
        addLoadingIndicator(spinButton_);
    }

    closeButton_ = createClickButton("hub/btn_close.png", [this] { pressClose(); });
    scaleToWidth(closeButton_, 3.f * u);
    closeButton_->setPosition(w / 2.f + 8.f * u, h / 2.f + 8.f * u);
    closeButton_->setOpacity(0);
    addChild(closeButton_, 0, "closeButton");

    container_->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.1f, 1.f),
        engine::CallFunc::create([this, u, w, h] {
            title_->runAction(engine::MoveTo::create(kSlideSeconds, {w / 2.f, h / 2.f + 13.f * u}));
            spinButton_->runAction(
                engine::MoveTo::create(kSlideSeconds, {w / 2.f, h / 2.f - 13.f * u}));
            if (closeButton_ != nullptr) {
                closeButton_->runAction(engine::FadeIn::create(kSlideSeconds));
            }
        })));
}

void LuckyWheelScreen::pressSpin() {
    if (state_ != State::Open) {
        return;
    }
    // The state changes before the callback, so an owner who answers from inside it already finds
    // WaitingForVideo.
    state_ = State::WaitingForVideo;
    closeButton_->setVisible(false);
    spinButton_->setEnabled(false);
    if (callbacks_.onVideoPressed) {
        callbacks_.onVideoPressed();
    }
}

void LuckyWheelScreen::pressClose() {
    if (state_ != State::Open) {
        return;
    }
    state_ = State::Leaving;
    leave([this] { finishClosed(); });
}

void LuckyWheelScreen::startSpinLuckyWheel() {
    // Open is accepted too, so a spin can start without a press of the button; a second call
    // during a spin does nothing.
    if (state_ != State::Open && state_ != State::WaitingForVideo) {
        return;
    }
    state_ = State::Spinning;
    closeButton_->setVisible(false);
    spinButton_->setEnabled(false);
    wheel_->setRotation(0.f);
    // The prize is settled before the wheel moves: segment 2, say, ends at 2880 + 5 × 45 + 22.5 =
    // 3127.5 degrees and pays 100000.
    segment_ = drawWheelSegment();
    wheel_->runAction(engine::Sequence::create(
        engine::EaseInOut::create(engine::RotateTo::create(kSpinSeconds, wheelEndAngle(segment_)),
                                  kSpinEaseRate),
        engine::CallFunc::create([this] { finishSpin(); })));
}

void LuckyWheelScreen::finishSpin() {
    // onClaimed gets the layer this screen sits on and may remove it, so a reference is held until
    // the method returns.
    engine::RefPtr<LuckyWheelScreen> keepAlive(this);
    auto* layer = static_cast<PopupLayer*>(getParent());
    state_ = State::Done;
    // The screen leaves on its own while the shower plays on the layer it hands over.
    leave([this] {
        container_->removeFromParentAndCleanup(true);
        container_ = nullptr;
        wheel_ = nullptr;
    });
    // Called as the exit starts, not after it, so the prize does not wait for the animation.
    if (callbacks_.onClaimed) {
        callbacks_.onClaimed(wheelRewards[static_cast<std::size_t>(segment_)], layer);
    }
}

void LuckyWheelScreen::videoClosedWithoutReward() {
    if (state_ != State::WaitingForVideo) {
        return;
    }
    // The spin button stays disabled: the video it would show is gone. Close is the way out.
    state_ = State::Open;
    closeButton_->setVisible(true);
}

bool LuckyWheelScreen::closeNow() {
    if (isBusy()) {
        return false;
    }
    // Leaving is cut short here; in Done the layer is already removed or handed over, so nothing
    // is left to close.
    if (state_ != State::Done) {
        finishClosed();
    }
    return true;
}

bool LuckyWheelScreen::isBusy() const {
    return state_ == State::WaitingForVideo || state_ == State::Spinning;
}

bool LuckyWheelScreen::isOpen() const {
    return state_ != State::Done;
}

void LuckyWheelScreen::leave(std::function<void()> then) {
    const float u = area_.unit;
    removeLoadingIndicator(spinButton_);
    closeButton_->removeFromParentAndCleanup(true);
    closeButton_ = nullptr;
    // The opening slide may still be running, and two moves would pull the title to different
    // places.
    title_->stopAllActions();
    title_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds,
                               {area_.visibleSize.width / 2.f + 8.f * u, title_->getPositionY()}),
        engine::RemoveSelf::create()));
    spinButton_->stopAllActions();
    spinButton_->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, {-8.5f * u, spinButton_->getPositionY()}),
        engine::RemoveSelf::create()));
    // Both nodes are still sliding and remove themselves at the end, so the members must not reach
    // them from here on.
    title_ = nullptr;
    spinButton_ = nullptr;
    // Also cancels the opening sequence, whose callback would use the title pointer just cleared.
    container_->stopAllActions();
    // `then` runs after 0.3 + 0.1 + 0.2 = 0.6 s, when the 0.2 s slides are over.
    container_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.1f, 1.5f),
        engine::ScaleTo::create(0.2f, 0.1f), engine::CallFunc::create(std::move(then))));
}

void LuckyWheelScreen::finishClosed() {
    // Removing the layer can drop the last reference to the screen, and callbacks_ is still needed
    // after that.
    engine::RefPtr<LuckyWheelScreen> keepAlive(this);
    engine::Node* layer = getParent();
    state_ = State::Done;
    removeAllChildrenWithCleanup(true);
    container_ = nullptr;
    wheel_ = nullptr;
    title_ = nullptr;
    spinButton_ = nullptr;
    closeButton_ = nullptr;
    if (layer != nullptr) {
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParentAndCleanup(true);
    }
    if (callbacks_.onClosed) {
        callbacks_.onClosed();
    }
}
