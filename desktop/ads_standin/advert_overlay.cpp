/*
 * Builds a full-screen panel that counts down once a second and tells its owner how it ended. The
 * close button, the countdown reaching zero and removal from the scene all lead to finish(), where
 * the first to arrive sends its result and the others find the callback already spent. The overlay
 * does not take itself off the scene, so whoever receives the report has to remove it.
 */
#include "desktop/ads_standin/advert_overlay.h"

#include <cstdint>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/layer_color.h"
#include "engine/render/texture_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"

namespace {
const char* const kFont = "tov_service/RobotoMedium.ttf";
const char* const kButtonPicture = "desktop_ads/close_button";
const engine::Color4B kPanelColour(36, 52, 110, 245);

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (!label) {
        return nullptr;  // without the font the advert still runs, untitled
    }
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

// A plain red picture, drawn once and kept in the texture cache, that the close button is
// stretched from: the advert needs no file of the game's. (Tinting the button instead would tint
// its title with it.)
void ensureButtonPicture() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Keyed by name, so a second advert reuses the picture, and one opened after the cache was
    // emptied draws it again.
    if (cache->getTextureForKey(kButtonPicture)) {
        return;
    }
    const int side = 8;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < side * side; ++i) {
        // Four bytes a pixel, the last one full opacity: 64 pixels make 256 bytes.
        pixels.insert(pixels.end(), {220, 60, 60, 255});
    }
    if (engine::Texture2D* texture =
            engine::Texture2D::createWithPixels(pixels.data(), side, side)) {
        cache->addTexture(kButtonPicture, texture);
    }
}
}  // namespace

AdvertOverlay::AdvertOverlay(int seconds, Finished onFinished)
    : secondsLeft_(seconds), onFinished_(std::move(onFinished)) {}

// `seconds` has to be at least 1, because countDown() returns early at zero or below and the
// advert would then end only by the button or by removal.
AdvertOverlay* AdvertOverlay::create(const std::string& kindTitle, int seconds,
                                     Finished onFinished) {
    auto* overlay = new AdvertOverlay(seconds, std::move(onFinished));
    overlay->build(kindTitle);
    overlay->autorelease();
    return overlay;
}

void AdvertOverlay::build(const std::string& kindTitle) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    setContentSize(visible);
    // Sizes follow the width alone: at 640 wide a unit is 32, which makes the button 160 by 64 and
    // the title 96.
    const float unit = visible.width / 20.f;

    addChild(engine::LayerColor::create(kPanelColour, visible.width, visible.height));
    addLabel(this, "ADVERT", 3.f * unit, {visible.width / 2.f, visible.height * 0.62f});
    addLabel(this, kindTitle, 1.2f * unit, {visible.width / 2.f, visible.height * 0.54f});
    countdownLabel_ = addLabel(this, std::to_string(secondsLeft_), 2.5f * unit,
                               {visible.width / 2.f, visible.height * 0.42f});

    ensureButtonPicture();
    closeButton_ = engine::Button::create(kButtonPicture);
    if (!closeButton_) {
        // Without the button the advert can still end by its countdown or by leaving the scene.
        return;
    }
    closeButton_->setScale9Enabled(true);
    closeButton_->setContentSize({5.f * unit, 2.f * unit});
    closeButton_->setTitleFontName(kFont);
    closeButton_->setTitleFontSize(unit);
    closeButton_->setTitleText("CLOSE");
    closeButton_->setPosition(visible.width - 3.5f * unit, visible.height - 2.f * unit);
    closeButton_->addTouchEndedCallback([this](engine::Button*) { finish(false); });
    addChild(closeButton_);
}

void AdvertOverlay::onEnter() {
    Node::onEnter();
    // A countdown still running means this entry was already set up; going on would add a second
    // touch listener.
    if (isScheduled("countdown")) {
        return;
    }
    schedule([this](float) { countDown(); }, 1.f, "countdown");

    // Every touch the close button does not take is the advert's, kept from the scene below.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

// Also runs when the owner removes an advert that has already reported, in which case finish()
// does nothing.
void AdvertOverlay::onExit() {
    Node::onExit();
    finish(false);
}

void AdvertOverlay::countDown() {
    if (secondsLeft_ <= 0) {
        return;
    }
    // Starting from 3, the ticks show 2, 1 and 0, and the one that shows 0 also reports the advert
    // as watched.
    --secondsLeft_;
    if (countdownLabel_) {
        countdownLabel_->setString(std::to_string(secondsLeft_));
    }
    if (secondsLeft_ == 0) {
        finish(true);
    }
}

void AdvertOverlay::finish(bool watchedToEnd) {
    if (!onFinished_) {
        return;  // reports once
    }
    unschedule("countdown");
    // The callback is moved out and the member emptied before the call, since the report may
    // remove the overlay and so re-enter finish() through onExit(). A moved-from std::function has
    // no guaranteed state, hence the explicit nullptr.
    Finished report = std::move(onFinished_);
    onFinished_ = nullptr;
    report(watchedToEnd);
}
