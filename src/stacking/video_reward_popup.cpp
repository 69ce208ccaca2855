/*
 * Runs one reward popup as a state machine. open() attaches the popup to a new layer before
 * build() lays out its panel; from there pressVideo() waits for claim(), while pressClose() goes
 * straight to the shrink. A paid claim ends by handing the amount and the layer to onClaimed; the
 * other endings meet in finishClosed(), which removes the layer and calls onClosed. The presses,
 * claim() and closeNow() check state_ first, so a late press or repeated outcome does nothing.
 */
#include "stacking/video_reward_popup.h"

#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "stacking/loading_indicator.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"
#include "ui/popup_animations.h"
#include "ui/popup_layer.h"

namespace {
constexpr float kPanelWidthUnits = 16.f;
constexpr float kPanelHeightUnits = 22.f;
constexpr float kClaimDelaySeconds = 0.5f;
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

VideoRewardPopup* VideoRewardPopup::open(engine::Node* scene, const ScreenLayout& area,
                                         const Look& look, int amount, bool videoLoaded,
                                         RewardPopupCallbacks callbacks) {
    auto* popup = engine::create<VideoRewardPopup>();
    popup->amount_ = amount;
    popup->callbacks_ = std::move(callbacks);
    PopupLayer* layer = openPopupLayer(scene);
    // build() centres the panel in this size, so it has to be set first.
    popup->setContentSize(layer->getContentSize());
    layer->addChild(popup);
    popup->build(area, look, videoLoaded);
    return popup;
}

void VideoRewardPopup::build(const ScreenLayout& area, const Look& look, bool videoLoaded) {
    const float u = area.unit;
    panel_ = engine::Sprite::create(look.panelPicture);
    panel_->setContentSize({kPanelWidthUnits * u, kPanelHeightUnits * u});
    panel_->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(panel_);
    const float panelWidth = panel_->getContentSize().width;
    const float panelHeight = panel_->getContentSize().height;

    light_ = engine::Sprite::create("hub/light.png");
    light_->setContentSize({18.f * u, 18.f * u});
    light_->setPosition(8.f * u, 20.f * u);
    light_->setBlendFunc(engine::BlendFunc::screen());
    // Half a turn per second, repeated until removePanel() stops it.
    light_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 180.f)));
    // As a child of the panel the light scales with it; z -1 draws it behind the panel's own
    // picture.
    panel_->addChild(light_, -1, kLightTag);

    closeButton_ = createClickButton("hub/btn_close.png", [this] { pressClose(); });
    scaleToWidth(closeButton_, 2.f * u);
    closeButton_->setPosition(panelWidth - u, panelHeight - 2.5f * u);
    panel_->addChild(closeButton_, 0, "closeButton");

    for (const PanelText& text : look.texts) {
        auto* label = engine::Label::createWithTTF(text.text, kFont, text.fontSize);
        label->setPosition(panelWidth / 2.f, text.yUnits * u);
        panel_->addChild(label);
    }

    videoButton_ = createClickButton(look.videoButtonPicture, [this] { pressVideo(); });
    scaleToHeight(videoButton_, 3.f * u);
    videoButton_->setPosition(panelWidth / 2.f, look.videoButtonYUnits * u);
    panel_->addChild(videoButton_, 0, "videoButton");
    if (!videoLoaded) {
        videoButton_->setEnabled(false);
        addLoadingIndicator(videoButton_);
    }

    // Set small before the pop-in starts, so the panel is not drawn at full size first.
    panel_->setScale(0.1f);
    runPopIn(panel_);
}

void VideoRewardPopup::pressVideo() {
    if (state_ != State::Open) {
        return;
    }
    // Set before the callback: if that calls claim() at once, the state claim() sets is not
    // overwritten.
    state_ = State::WaitingForVideo;
    closeButton_->setVisible(false);
    videoButton_->setEnabled(false);
    if (callbacks_.onVideoPressed) {
        callbacks_.onVideoPressed();
    }
}

void VideoRewardPopup::pressClose() {
    if (state_ != State::Open) {
        return;
    }
    state_ = State::Closing;
    shrinkThen([this] { finishClosed(); });
}

void VideoRewardPopup::claim(bool earned) {
    // Open is accepted too, so an outcome counts even without a press; in the later states it is
    // dropped, so one popup cannot pay twice.
    if (state_ != State::Open && state_ != State::WaitingForVideo) {
        return;
    }
    if (!earned) {
        state_ = State::Closing;
        shrinkThen([this] { finishClosed(); });
        return;
    }
    state_ = State::Claiming;
    // A pop-in still running would go on scaling the panel against the shrink.
    panel_->stopAllActions();
    panel_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kClaimDelaySeconds), engine::CallFunc::create([this] {
            runShrink(panel_, [this] {
                engine::RefPtr<VideoRewardPopup> keepAlive(this);
                // The analyzer takes the keep-alive's null test as a hint that `this` may be null.
                // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
                auto* layer = static_cast<PopupLayer*>(getParent());
                removePanel();
                state_ = State::Done;
                // The layer still holds this popup and is now the handler's to remove; keepAlive
                // covers a handler that does so during the call.
                if (callbacks_.onClaimed) {
                    callbacks_.onClaimed(amount_, layer);
                }
            });
        })));
}

bool VideoRewardPopup::closeNow() {
    if (isBusy()) {
        return false;
    }
    // A shrink under way is cut short here; Done must be skipped, since removePanel() would then
    // use null pointers.
    if (state_ != State::Done) {
        finishClosed();
    }
    return true;
}

bool VideoRewardPopup::isBusy() const {
    return state_ == State::WaitingForVideo || state_ == State::Claiming;
}

bool VideoRewardPopup::isOpen() const {
    return state_ != State::Done;
}

void VideoRewardPopup::shrinkThen(std::function<void()> then) {
    // A close during the pop-in shrinks from wherever the pop-in has got to.
    panel_->stopAllActions();
    runShrink(panel_, std::move(then));
}

// The buttons, texts and light go with the panel, so the pointers are cleared and panel() returns
// null from here on. Must run only once.
void VideoRewardPopup::removePanel() {
    light_->stopAllActions();
    panel_->removeFromParentAndCleanup(true);
    panel_ = nullptr;
    light_ = nullptr;
    closeButton_ = nullptr;
    videoButton_ = nullptr;
}

void VideoRewardPopup::finishClosed() {
    // The layer holds this popup, so removing it would free the popup under our feet.
    engine::RefPtr<VideoRewardPopup> keepAlive(this);
    engine::Node* layer = getParent();
    removePanel();
    state_ = State::Done;
    if (layer != nullptr) {
        layer->removeAllChildrenWithCleanup(true);
        layer->removeFromParentAndCleanup(true);
    }
    // Called last, with the layer gone and isOpen() already false, so the handler finds the popup
    // fully closed.
    if (callbacks_.onClosed) {
        callbacks_.onClosed();
    }
}
