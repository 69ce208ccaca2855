// The quick game: an endless tower played for the best score and for diamonds. Each landing
// scores its accuracy, counts a floor and pays diamonds; every step tops the tower up with bonus
// floors and narrows the floors; three perfect landings in a row start the double-diamond mode.
// A fall offers one continue per step for a rewarded video, else the tower flies apart and the
// game-over popup pays half the round's diamonds, or all of them after a second video. The HUD
// also offers free diamonds and the lucky wheel on their timers, and a bonus at each step.
//
// Diamonds are stored the moment they are won; flights and showers only show them arriving.
#pragma once

#include <string>

#include "stacking/stacking_round_scene.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine
class DoubleDiamondBar;
class GameOverPopup;
class LuckyWheelScreen;
class VideoRewardPopup;

class GamePlayScene : public StackingRoundScene {
  public:
    /// A new quick game, running its first round; none when it cannot be set up.
    static GamePlayScene* createScene();
    bool init() override;

    // --- round state -----------------------------------------------------------------------
    int stepCounter = 1;
    int score = 0;
    int floorCount = 2;
    int roundDiamonds = 0;
    int diamondMultiplier = 1;
    int perfectStreak = 0;
    int bonusAmount = 0;
    /// An interstitial closes the round unless the player watched a video to double the reward.
    bool interstitialDue = true;

    // --- HUD -------------------------------------------------------------------------------
    engine::Label* scoreLabel = nullptr;
    engine::Label* floorLabel = nullptr;
    DoubleDiamondBar* doubleDiamondBar = nullptr;
    engine::Button* freeCoinButton = nullptr;
    engine::Button* luckyWheelButton = nullptr;
    engine::Label* freeCoinTimerLabel = nullptr;
    engine::Label* luckyWheelTimerLabel = nullptr;

    // --- operations ------------------------------------------------------------------------
    void startNewGame() override;
    void initHub() override;
    std::string floorPicture(int blockIndex) const override;
    void processNextStep() override;
    void finishChangeStep() override;
    void addMoreFloor();
    void processGameOver();
    void showGameOverPopup();
    void claimGameOverReward(bool doubled);
    void exitToMainMenu() override;
    void startDoubleDiamondMode();
    void checkFreeCoinCountDown();
    void checkLuckySpinCountDown();
    void showFreeCoinPopup();
    void claimFreeCoin(bool earned);
    void showLuckySpinScreen();
    void startSpinLuckyWheel();
    /// The wheel's video closed: earned, the wheel spins; otherwise the screen stays.
    void luckyWheelVideoClosed(bool earned);
    void showBonusRewardPopup();
    void claimBonusReward(bool earned);
    /// The diamond shower of an `amount` already granted (rewards are stored when won);
    /// `layer` goes with it, and the ending popups wait for it.
    void showCoinClaimAnimation(int amount, PopupLayer* layer);
    void updateExclamationByAds() override;

  protected:
    void scoreLanding(float accuracy, engine::Sprite* landedFloor) override;
    void onFloorTaken() override;
    void onFall() override;
    void onRoundLost() override;
    void onContinueRefused() override;
    void closeClosablePopups() override;
    bool isRoundBusy() const override;
    AdsHelperListener* createAdsListener() override;

  private:
    friend GamePlayScene* engine::create<GamePlayScene>();
    GamePlayScene() = default;

    void showFloorCount(const engine::Color3B& colour);
    void showProgress();
    void flyDiamonds(const engine::Vec2& from, int diamonds);
    void endDoubleDiamondMode();
    void addFreeRewardButtons(engine::Node* bar, float W, float s, float q);
    void changeStepFloorArrived(engine::Sprite* floor);

    VideoRewardPopup* freeCoinPopup_ = nullptr;
    VideoRewardPopup* bonusPopup_ = nullptr;
    LuckyWheelScreen* luckyWheel_ = nullptr;
    /// The game-over popup until its reward is claimed.
    GameOverPopup* gameOverPopup_ = nullptr;
    int showersRunning_ = 0;
};
