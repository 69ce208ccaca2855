// The quick game's HUD and its timed rewards: score and floor counter, step progress, the
// double-diamond bar, the free-diamond and lucky-wheel buttons with their timers, and the
// reward popups they open.
#include <string>

#include "ads/ads_helper.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "stacking/bonus_reward_popup.h"
#include "stacking/double_diamond_bar.h"
#include "stacking/exclamation_marks.h"
#include "stacking/free_coin_popup.h"
#include "stacking/game_play_scene.h"
#include "stacking/lucky_wheel_draw.h"
#include "stacking/lucky_wheel_screen.h"
#include "stacking/reward_countdown.h"
#include "ui/click_sound.h"
#include "ui/coin_shower.h"
#include "ui/node_sizing.h"

namespace {
const char* const kFont = "fonts/BradBunR.ttf";

// Asks for the status afresh on each call, as a video can finish loading between two popups.
bool rewardedVideoLoaded() {
    return AdsHelper::GetInstance()->rewardedStatus == ADS_LOADED;
}
}  // namespace

void GamePlayScene::initHub() {
    const float u = layout.unit;
    const float top = layout.visibleOrigin.y + layout.visibleSize.height;
    const float centreX = layout.visibleCentre().x;

    buildProgressFrame("progress_bar_out.png", "progress_bar_in.png", "", engine::Size(u, 20.f * u),
                       13.5f * u);

    doubleDiamondBar = DoubleDiamondBar::create(u);
    doubleDiamondBar->setPosition(centreX, top - 5.f * u);
    addChild(doubleDiamondBar, 10);

    scoreLabel = buildTopBar("hub/best_score_holder.png");

    floorLabel = engine::Label::createWithTTF("0", kFont, 10);
    floorLabel->setPosition(centreX, top - 2.25f * u);
    addChild(floorLabel, 10);

    buildBottomBar([this](engine::Node* bar, float W, float s, float q) {
        addFreeRewardButtons(bar, W, s, q);
    });
    // These three come last because they work on the buttons and timer labels that
    // addFreeRewardButtons stores while the bottom bar is built.
    checkFreeCoinCountDown();
    checkLuckySpinCountDown();
    updateExclamationByAds();
}

void GamePlayScene::addFreeRewardButtons(engine::Node* bar, float W, float /*s*/, float q) {
    const float u = layout.unit;
    // One row describes one button with its timer. The two double pointers are the addresses of
    // the scene's own fields, through which the loop stores what it creates.
    struct Item {
        const char* name;
        const char* picture;
        float x;
        bool sizeByWidth;
        const char* timerText;
        engine::Button** button;
        engine::Label** timer;
        std::function<void()> onClick;
    };
    // Both columns are measured from the bar's right end: with W 400 and q 50 the buttons stand at
    // 250 and 350. The timer texts are only starting values, since initHub hands the labels to the
    // countdowns next.
    const Item items[] = {
        {"freeCoinButton", "hub/btn_free_coin.png", W - 3.f * q, false, "05:50", &freeCoinButton,
         &freeCoinTimerLabel, [this] { showFreeCoinPopup(); }},
        {"luckyWheelButton", "hub/btn_lucky_spin.png", W - q, true, "ready", &luckyWheelButton,
         &luckyWheelTimerLabel, [this] { showLuckySpinScreen(); }},
    };
    for (const Item& item : items) {
        engine::Button* button = createClickButton(item.picture, item.onClick);
        button->setName(item.name);
        // One picture is fitted to 2 units of width and the other to 2 units of height, keeping
        // its own proportions.
        if (item.sizeByWidth) {
            scaleToWidth(button, 2.f * u);
        } else {
            scaleToHeight(button, 2.f * u);
        }
        button->setPosition(item.x, 2.1f * u);
        bar->addChild(button, 2);
        // The mark's top-right corner sits on the button's.
        engine::Sprite* mark = engine::Sprite::create("hub/exclamation.png");
        mark->setAnchorPoint(engine::Vec2(1.f, 1.f));
        mark->setPosition(button->getContentSize().width, button->getContentSize().height);
        // The mark starts hidden. Its tag lets code that is given just the button find it again.
        mark->setVisible(false);
        button->addChild(mark, 1, kExclamationTag);
        *item.button = button;

        engine::Sprite* tag = engine::Sprite::create("hub/bottom_bar_button_placeholder.png");
        tag->setContentSize(engine::Size(3.f * u, 0.8f * u));
        tag->setPosition(item.x, 0.5f * u);
        bar->addChild(tag, 3);
        engine::Label* timer = engine::Label::createWithTTF(item.timerText, kFont, 6);
        // This is the middle of the 3 by 0.8 unit tag, in the tag's own coordinates.
        timer->setPosition(1.5f * u, 0.4f * u);
        tag->addChild(timer);
        *item.timer = timer;
    }
}

// The leading :: is needed because this method hides the free function of the same name.
void GamePlayScene::updateExclamationByAds() {
    ::updateExclamationByAds(freeCoinButton, luckyWheelButton, rewardedVideoLoaded());
}

// Reads the stored time on each call, so it has to be run again after a claim has changed that
// time.
void GamePlayScene::checkFreeCoinCountDown() {
    runRewardCountdown(freeCoinTimerLabel, freeCoinButton,
                       GameDataManager::GetInstance()->freeCoinTime,
                       [this] { updateExclamationByAds(); });
}

void GamePlayScene::checkLuckySpinCountDown() {
    runRewardCountdown(luckyWheelTimerLabel, luckyWheelButton,
                       GameDataManager::GetInstance()->luckyWheelTime,
                       [this] { updateExclamationByAds(); });
}

// --- reward popups ---------------------------------------------------------------------------

void GamePlayScene::showFreeCoinPopup() {
    // Opens during play only, and not over a popup of its kind that is still there.
    if (phase() != RoundPhase::playing || freeCoinPopup_ != nullptr) {
        return;
    }
    popupOpening("freeDiamonds");
    const bool loaded = rewardedVideoLoaded();
    RewardPopupCallbacks callbacks;
    callbacks.onVideoPressed = [this] {
        showRewardedVideo(VideoReward::freeDiamonds,
                          [this](bool earned) { claimFreeCoin(earned); });
    };
    // Both ways out clear the pointer. Left set, it would block the next opening and send later
    // calls to a popup that is finished.
    callbacks.onClosed = [this] { freeCoinPopup_ = nullptr; };
    callbacks.onClaimed = [this](int amount, PopupLayer* layer) {
        freeCoinPopup_ = nullptr;
        showCoinClaimAnimation(amount, layer);
        restartMusic();
    };
    freeCoinPopup_ = openFreeCoinPopup(this, layout, loaded, callbacks);
    if (!loaded) {
        AdsHelper::GetInstance()->loadVideoRewardedAds();
    }
}

void GamePlayScene::claimFreeCoin(bool earned) {
    // The popup can be gone when the video's result arrives, for instance through
    // closeClosablePopups. Nothing is claimed then.
    if (freeCoinPopup_ == nullptr) {
        return;
    }
    // The amount is read before claim is called on the popup, because the onClaimed callback
    // clears the pointer. The data manager does the storing here, so the counter is told to expect
    // the diamonds instead of granting them.
    if (earned) {
        // Won now: stored and the timer restarted before the popup has even shrunk.
        diamondCounter.expectArrival(
            GameDataManager::GetInstance()->claimFreeCoins(freeCoinPopup_->amount()));
        checkFreeCoinCountDown();
    }
    freeCoinPopup_->claim(earned);
    // After an earned video the music comes back from onClaimed, so only the other case restarts
    // it here.
    if (!earned) {
        restartMusic();
    }
}

void GamePlayScene::showLuckySpinScreen() {
    if (phase() != RoundPhase::playing || luckyWheel_ != nullptr) {
        return;
    }
    popupOpening("luckyWheel");
    const bool loaded = rewardedVideoLoaded();
    RewardPopupCallbacks callbacks;
    callbacks.onVideoPressed = [this] {
        showRewardedVideo(VideoReward::luckyWheel,
                          [this](bool earned) { luckyWheelVideoClosed(earned); });
    };
    callbacks.onClosed = [this] { luckyWheel_ = nullptr; };
    // By now startSpinLuckyWheel has already stored the prize; this only shows it. The countdown
    // is taken up here and not at the start of the spin, so the button's timer changes once the
    // wheel is done.
    callbacks.onClaimed = [this](int prize, PopupLayer* layer) {
        luckyWheel_ = nullptr;
        showCoinClaimAnimation(prize, layer);
        checkLuckySpinCountDown();
        restartMusic();
    };
    luckyWheel_ = LuckyWheelScreen::open(this, layout, loaded, callbacks);
    if (!loaded) {
        AdsHelper::GetInstance()->loadVideoRewardedAds();
    }
}

void GamePlayScene::startSpinLuckyWheel() {
    if (luckyWheel_ == nullptr) {
        return;
    }
    // The spin must start before segment is read, or the prize would not belong to this spin. The
    // segment is used directly as the index into wheelRewards, so segment 2 pays wheelRewards[2].
    luckyWheel_->startSpinLuckyWheel();
    // The segment is drawn as the wheel starts: the prize is the player's from now on.
    diamondCounter.expectArrival(GameDataManager::GetInstance()->claimLuckyWheel(
        wheelRewards[static_cast<std::size_t>(luckyWheel_->segment())]));
}

void GamePlayScene::showBonusRewardPopup() {
    popupOpening("bonus");
    // The field keeps the figure for the current width level, while claimBonusReward pays the
    // amount the popup itself reports.
    bonusAmount = bonusRewardAmount(widthLevel);
    const bool loaded = rewardedVideoLoaded();
    RewardPopupCallbacks callbacks;
    callbacks.onVideoPressed = [this] {
        showRewardedVideo(VideoReward::bonus, [this](bool earned) { claimBonusReward(earned); });
    };
    // The round waits while this popup is open. Both callbacks therefore hand out the next floor;
    // without that call the player would have nothing to drop.
    callbacks.onClosed = [this] {
        bonusPopup_ = nullptr;
        handNextFloor();
    };
    callbacks.onClaimed = [this](int amount, PopupLayer* layer) {
        bonusPopup_ = nullptr;
        showCoinClaimAnimation(amount, layer);
        handNextFloor();
        restartMusic();
    };
    bonusPopup_ = openBonusRewardPopup(this, layout, loaded, stepCounter, widthLevel, callbacks);
    if (!loaded) {
        AdsHelper::GetInstance()->loadVideoRewardedAds();
    }
}

void GamePlayScene::claimBonusReward(bool earned) {
    if (bonusPopup_ == nullptr) {
        return;
    }
    // Granted before the popup is told, while its pointer still holds. An unearned video pays
    // nothing, but the popup still gets its claim call so that it can finish.
    if (earned) {
        diamondCounter.grant(bonusPopup_->amount());
    }
    bonusPopup_->claim(earned);
    if (!earned) {
        restartMusic();
    }
}

void GamePlayScene::luckyWheelVideoClosed(bool earned) {
    if (luckyWheel_ == nullptr) {
        return;
    }
    // The prize is settled in startSpinLuckyWheel, so no diamonds are handed out on the unearned
    // path.
    if (earned) {
        startSpinLuckyWheel();
    } else {
        // The screen stays; its close button comes back and so does the music.
        luckyWheel_->videoClosedWithoutReward();
        restartMusic();
    }
}

void GamePlayScene::showCoinClaimAnimation(int amount, PopupLayer* layer) {
    // A count and not a flag, because showers can overlap: when the first of two ends, 1 is left
    // and the round still counts as busy.
    ++showersRunning_;
    ::showCoinClaimAnimation(this, diamondCounter, layer, amount, [this] {
        // Lowered before popupSettled, so that whatever was waiting no longer sees this shower in
        // isRoundBusy.
        --showersRunning_;
        popupSettled();
    });
}

// A popup that refuses closeNow keeps its pointer, so a video result still on its way can reach
// it.
void GamePlayScene::closeClosablePopups() {
    if (freeCoinPopup_ != nullptr && freeCoinPopup_->closeNow()) {
        freeCoinPopup_ = nullptr;
    }
    if (bonusPopup_ != nullptr && bonusPopup_->closeNow()) {
        bonusPopup_ = nullptr;
    }
    if (luckyWheel_ != nullptr && luckyWheel_->closeNow()) {
        luckyWheel_ = nullptr;
    }
}

bool GamePlayScene::isRoundBusy() const {
    // The shower count covers the time after onClaimed, when the popup's pointer is already null
    // but its diamonds are still flying.
    return showersRunning_ > 0 || (luckyWheel_ != nullptr && luckyWheel_->isBusy()) ||
           (freeCoinPopup_ != nullptr && freeCoinPopup_->isBusy()) ||
           (bonusPopup_ != nullptr && bonusPopup_->isBusy());
}
