// The HUD both rounds share: the bottom bar with the pause button and the two paid boosters, the
// progress frame, the landing labels, the aiming guide, the "Not Enough Coin" notice and the
// diamond counter's updates.
#include <cstddef>
#include <string>

#include "catalogue/catalogue.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/render/draw_node.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "stacking/slow_down_pass.h"
#include "stacking/stacking_round_scene.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";
}  // namespace

// Stretches the picture to exactly this size, ignoring its proportions. The size is set rather
// than a scale, so children can be placed in final coordinates, as the icon and price on a
// booster's tag are.
engine::Sprite* StackingRoundScene::sizedSprite(const std::string& picture, float width,
                                                float height) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setContentSize(engine::Size(width, height));
    return sprite;
}

void StackingRoundScene::buildBottomBar(
    const std::function<void(engine::Node* bar, float W, float s, float q)>& addRightSection) {
    const float W = layout.visibleSize.width;
    const float u = layout.unit;
    // What is left on each side of the five unit wide centre piece. With W at 400 and a unit of
    // 20, s is 150 and q, a quarter of it, is 37.5. Booster positions are given in multiples of q.
    const float s = (W - 5.f * u) / 2.f;
    const float q = s / 4.f;
    bottomBar = engine::Node::create();
    bottomBar->setContentSize(engine::Size(W, 3.5f * u));
    bottomBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Starts with its centre half its height under the visible bottom, so its top edge just
    // touches the screen edge and nothing shows until revealHub() slides it up.
    bottomBar->setPosition(visibleCentreX(), layout.visibleOrigin.y - 1.75f * u);
    addChild(bottomBar, 18);

    struct Section {
        const char* picture;
        float width;
        float x;
    };
    const Section sections[] = {{"hub/bottom_bar_center.png", 5.f * u, W / 2.f},
                                {"hub/bottom_bar_left.png", s, s / 2.f},
                                {"hub/bottom_bar_right.png", s, W - s / 2.f}};
    for (const Section& section : sections) {
        engine::Sprite* sprite = sizedSprite(section.picture, section.width, 3.5f * u);
        sprite->setPosition(section.x, 1.75f * u);
        bottomBar->addChild(sprite, 0);
    }
    // At z 3 the cap is drawn over the pause button, which is at z 2.
    engine::Sprite* cap = sizedSprite("hub/btn_setting_top.png", 2.694f * u, 2.694f * u);
    cap->setPosition(W / 2.f, 1.347f * u);
    bottomBar->addChild(cap, 3);

    engine::Button* pause = createClickButton("hub/btn_setting.png", [this] { showPausePopup(); });
    pause->setName("pauseButton");
    scaleToHeight(pause, 2.5f * u);
    pause->setPosition(W / 2.f, 1.25f * u);
    bottomBar->addChild(pause, 2);

    for (std::size_t row = 0; row < kBoosterCount; ++row) {
        const BoosterRow& booster = boosterTable()[row];
        const float x = booster.xQuarters * q;
        // Captures the row number rather than the booster, so the current price and the round's
        // state are looked up at the moment of the click.
        engine::Button* button =
            createClickButton(booster.picture, [this, row] { buyBooster(row); });
        button->setName(booster.buttonName);
        scaleToHeight(button, 2.f * u);
        button->setPosition(x, 2.1f * u);
        bottomBar->addChild(button, 2);

        engine::Sprite* tag =
            sizedSprite("hub/bottom_bar_button_placeholder.png", 3.f * u, 0.8f * u);
        tag->setPosition(x, 0.5f * u);
        bottomBar->addChild(tag, 3);
        engine::Sprite* icon =
            sizedSprite("hub/btn_coin_placeholder_icon.png", 0.6234f * u, 0.5f * u);
        icon->setPosition(0.35f * u, 0.4f * u);
        tag->addChild(icon);
        // Shows the table's first price. After each purchase buyBooster() rewrites the text
        // through the pointer stored below.
        engine::Label* price =
            engine::Label::createWithTTF(std::to_string(booster.firstPrice), kFont, 6);
        price->setPosition(1.75f * u, 0.4f * u);
        tag->addChild(price);
        boosterPriceLabels_[row] = price;
    }
    // Called last, when the bar is in the scene and its shared parts are in place, so each round
    // adds its own right side using the same measures.
    addRightSection(bottomBar, W, s, q);
}

// Counter and box are both centred 2.25 units under the visible top. The box is 8 units wide and
// centred 4.5 from the left, which leaves a margin of half a unit. The returned label starts at
// "0" and is the caller's to update.
engine::Label* StackingRoundScene::buildTopBar(const std::string& boxPicture) {
    const float u = layout.unit;
    const float top = layout.visibleOrigin.y + layout.visibleSize.height;
    diamondCounter.build(
        this,
        engine::Vec2(layout.visibleOrigin.x + layout.visibleSize.width - 4.5f * u, top - 2.25f * u),
        u, CoinIconPlacement::Beside);

    engine::Sprite* box = engine::Sprite::create(boxPicture);
    box->setContentSize(engine::Size(8.f * u, 1.5f * u));
    box->setPosition(layout.visibleOrigin.x + 4.5f * u, top - 2.25f * u);
    addChild(box, 10);
    engine::Label* label = engine::Label::createWithTTF("0", kFont, 7);
    label->setPosition(4.f * u, 0.75f * u);
    box->addChild(label);
    return label;
}

void StackingRoundScene::buildProgressFrame(const std::string& framePicture,
                                            const std::string& fillPicture,
                                            const std::string& topPicture, const engine::Size& size,
                                            float centreY) {
    // Kept because revealHub() needs the same height again for the end of its slide.
    progressFrameY_ = centreY;
    progressFrame = sizedSprite(framePicture, size.width, size.height);
    // The centre starts one unit outside the left edge, so a frame up to two units wide is fully
    // hidden. revealHub() moves it to one unit inside.
    progressFrame->setPosition(layout.visibleOrigin.x - layout.unit,
                               layout.visibleOrigin.y + centreY);
    addChild(progressFrame, 10);
    const engine::Vec2 middle(size.width / 2.f, size.height / 2.f);
    progressFill = engine::ProgressTimer::create(engine::Sprite::create(fillPicture));
    progressFill->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the bottom and a change rate of 1 in y only make the bar grow upwards at full
    // width.
    progressFill->setMidpoint(engine::Vec2(0.f, 0.f));
    progressFill->setBarChangeRate(engine::Vec2(0.f, 1.f));
    progressFill->setPercentage(0.f);
    scaleToWidth(progressFill, size.width);
    progressFill->setPosition(middle);
    progressFrame->addChild(progressFill);
    // An empty name means the frame has no picture over its fill.
    if (!topPicture.empty()) {
        engine::Sprite* top = sizedSprite(topPicture, size.width, size.height);
        top->setPosition(middle);
        progressFrame->addChild(top, 2);
    }
}

void StackingRoundScene::showProgress(int done, int total) {
    // Whole-number division rounds down, so 2 of 3 gives 66, and 100 is reached only when done
    // equals total. A total of zero shows an empty bar instead of dividing by it.
    progressFill->setPercentage(total == 0 ? 0.f : static_cast<float>(done * 100 / total));
}

// Both the bottom bar and the progress frame must have been built. They slide in together over one
// second, each to a fixed target, so a repeated call does not push them further.
void StackingRoundScene::revealHub() {
    bottomBar->runAction(engine::MoveTo::create(
        1.f, engine::Vec2(visibleCentreX(), layout.visibleOrigin.y + 1.75f * layout.unit)));
    progressFrame->runAction(
        engine::MoveTo::create(1.f, engine::Vec2(layout.visibleOrigin.x + layout.unit,
                                                 layout.visibleOrigin.y + progressFrameY_)));
}

engine::Label* StackingRoundScene::showLandingLabel(const std::string& text,
                                                    const engine::Color3B& colour,
                                                    const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 16);
    label->enableOutline(engine::Color4B(255, 255, 255, 255), 1.f);
    label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
    label->setPosition(at);
    label->setScale(0.1f);
    addChild(label, 11);
    // The label grows from a tenth to one and a half times its size while rising three units, then
    // shrinks and fades. It removes itself after 0.75 seconds, so callers must not use the
    // returned pointer beyond that.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.25f, engine::Vec2(0.f, 3.f * layout.unit)),
                              engine::ScaleTo::create(0.25f, 1.5f)),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.1f), engine::FadeOut::create(0.5f)),
        engine::RemoveSelf::create()));
    return label;
}

void StackingRoundScene::updateCoinValue(int delta) {
    diamondCounter.updateCoinValue(delta);
}

void StackingRoundScene::showNotEnoughCoin() {
    engine::Label* notice = engine::Label::createWithTTF("Not Enough Coin", kFont, 12);
    notice->setTextColor(engine::Color4B(255, 0, 0, 255));
    notice->setPosition(visibleCentreX(), layout.visibleOrigin.y + layout.visibleSize.height / 2.f);
    addChild(notice, 11);
    // Rises five units and fades to about half in one second, slowing towards the end, and is then
    // removed. Nothing keeps a pointer to it, so quick repeated clicks simply add more notices.
    notice->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseOut::create(
                engine::MoveBy::create(1.f, engine::Vec2(0.f, 5.f * layout.unit)), 2.f),
            engine::EaseOut::create(engine::FadeTo::create(1.f, 128), 2.f)),
        engine::RemoveSelf::create()));
}

void StackingRoundScene::removeAimingGuide() {
    // Does nothing without a guide, so it may be called at any time. Clearing the pointer is what
    // makes a second call harmless.
    if (aimingGuide != nullptr) {
        aimingGuide->stopAllActions();
        aimingGuide->removeFromParent();
        aimingGuide = nullptr;
    }
}

void StackingRoundScene::buyBooster(std::size_t row) {
    const BoosterRow& booster = boosterTable()[row];
    // The table stores pointers to members of BoosterEffects, so they are called through that base
    // of the scene.
    BoosterEffects& effects = *this;
    // Outside play, or while the same booster is still in effect, the click is ignored without a
    // notice and nothing is charged.
    if (phase_ != RoundPhase::playing || (effects.*booster.inUse)()) {
        return;
    }
    // A reference, so the increase below is kept for the next purchase. With a price of 10 and a
    // step of 5, this click costs 10 and the label then reads 15.
    int& price = boosterPrices_[row];
    // Having exactly the price is enough to buy.
    if (GameDataManager::GetInstance()->totalCoin < price) {
        showNotEnoughCoin();
        return;
    }
    updateCoinValue(-price);
    price += booster.priceStep;
    boosterPriceLabels_[row]->setString(std::to_string(price));
    (effects.*booster.effect)();
}

void StackingRoundScene::showAimingGuide() {
    // Needs at least one floor. The x is read once, so the line stays where the last floor stood
    // when the guide was shown.
    const float x = floors.back()->getPositionX();
    aimingGuide = engine::DrawNode::create();
    aimingGuide->drawLine(engine::Vec2(x, layout.visibleOrigin.y),
                          engine::Vec2(x, crane_->holder().getPosition().y), 8.f,
                          engine::Color4B(255, 0, 0, 255));
    addChild(aimingGuide, 20);
    aimingGuide->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.5f), engine::FadeOut::create(0.5f))));
}

void StackingRoundScene::startSlowDownPass() {
    // The crane is parked and its holder's speed reset before the popup opens, so both are settled
    // for as long as the pass runs.
    crane_->parkLeftOfView();
    crane_->holder().resetSpeed(widthLevel);

    popupOpening("slowDown");
    slowDownPass_ = SlowDownPass::open(this, layout.unit, layout.visibleSize, [this] {
        // The pass has already removed itself by now, so the pointer is dropped first. The holder
        // gets its new speed before popupSettled() lets anything that was waiting go ahead.
        slowDownPass_ = nullptr;
        resetFloorHolderSpeed();
        popupSettled();
    });
}
