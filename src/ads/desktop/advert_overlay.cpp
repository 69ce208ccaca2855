/*
 * Runs a timed advert as a scene node: creation lays out the labels and close button, and entering
 * the scene starts a one-second tick and a touch listener. The countdown reaching zero, the close
 * button and leaving the scene all end in finish, which lets only the first of them report.
 * Nothing here takes the node out of its parent, so that is left to the callback or the owner.
 */
#include "ads/desktop/advert_overlay.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/widgets/label.h"
#include "engine/widgets/quad_drawing.h"

namespace {
const char* const kFont = "tov_service/RobotoMedium.ttf";
const engine::Color3B kPanelColour(36, 52, 110);
const engine::Color3B kCloseColour(220, 60, 60);
const engine::Size kCloseButtonSize(120.f, 56.f);

// Returns null when the font cannot be opened, so a caller that keeps the pointer must check it,
// as countDown does.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (!label) return nullptr;  // without the font the advert still runs, untitled
    label->setPosition(position);
    parent->addChild(label);
    return label;
}
}  // namespace

AdvertOverlay::AdvertOverlay(int seconds, Finished onFinished)
    : secondsLeft_(seconds), onFinished_(std::move(onFinished)) {}

AdvertOverlay* AdvertOverlay::create(const std::string& kindTitle, int seconds,
                                     Finished onFinished) {
    auto* overlay = new AdvertOverlay(seconds, std::move(onFinished));
    overlay->initWithTitle(kindTitle);
    overlay->autorelease();
    return overlay;
}

bool AdvertOverlay::initWithTitle(const std::string& kindTitle) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    setContentSize(visible);
    // Text sizes follow the screen width: 360 points give a unit of 18, so the heading is 54
    // points high and the countdown 36.
    const float unit = visible.width / 20.f;

    addLabel(this, "ADVERT", 3.f * unit, {visible.width / 2.f, visible.height * 0.62f});
    addLabel(this, kindTitle, 1.2f * unit, {visible.width / 2.f, visible.height * 0.52f});
    countdownLabel_ = addLabel(this, std::to_string(secondsLeft_), 2.f * unit,
                               {visible.width / 2.f, visible.height * 0.40f});

    closeButton_ = engine::Node::create();
    closeButton_->setAnchorPoint({0.5f, 0.5f});
    closeButton_->setContentSize(kCloseButtonSize);
    // The position is the button's centre: 90 points in from the right and 56 down from the top,
    // which leaves margins of 30 and 28 around the 120 by 56 button.
    closeButton_->setPosition(visible.width - kCloseButtonSize.width * 0.75f,
                              visible.height - kCloseButtonSize.height);
    addChild(closeButton_);
    addLabel(closeButton_, "CLOSE", 24.f,
             {kCloseButtonSize.width / 2.f, kCloseButtonSize.height / 2.f});
    return true;
}

void AdvertOverlay::onEnter() {
    Node::onEnter();
    // Entering again while the countdown is still scheduled must not add a second touch listener.
    if (isScheduled("countdown")) return;
    schedule([this](float) { countDown(); }, 1.f, "countdown");

    // Every touch is the advert's; only one that ends on the close button does anything.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The button's bounding box is in this node's space, so the touch is converted to that
        // space before the test.
        const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
        if (closeButton_->getBoundingBox().containsPoint(local)) close();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void AdvertOverlay::onExit() {
    Node::onExit();
    finish(false);
}

engine::Vec2 AdvertOverlay::getCloseButtonWorldPosition() const {
    return convertToWorldSpace(closeButton_->getPosition());
}

// Starting from 3, the ticks show 2, 1 and 0, and the third one reports the advert as watched. A
// start of 0 or less never reports from here.
void AdvertOverlay::countDown() {
    if (secondsLeft_ <= 0) return;
    --secondsLeft_;
    if (countdownLabel_) countdownLabel_->setString(std::to_string(secondsLeft_));
    if (secondsLeft_ == 0) finish(true);
}

void AdvertOverlay::close() {
    finish(false);
}

void AdvertOverlay::finish(bool watchedToEnd) {
    if (!onFinished_) return;  // reports once
    unschedule("countdown");
    // The callback is moved out and the member cleared before the call. If the callback removes
    // this overlay, onExit calls finish again and finds nothing to report, and the running
    // function stays alive in the local. No member may be touched after the call.
    Finished report = std::move(onFinished_);
    onFinished_ = nullptr;
    report(watchedToEnd);
}

// The close button is a plain node with no picture, so its rectangle is drawn here, after the
// panel so that it lies on top.
void AdvertOverlay::draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) {
    const engine::Size size = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    engine::drawRect(queue, nodeToWorld, engine::Rect(0.f, 0.f, size.width, size.height),
                     engine::premultipliedTint(kPanelColour, opacity));
    engine::drawRect(queue, nodeToWorld, closeButton_->getBoundingBox(),
                     engine::premultipliedTint(kCloseColour, opacity));
}
