// What both stacking rounds share: the crane sweeping a floor over the tower, the touch that drops
// it, the physics world stepped by hand with a smoothed step, the landing test, the scroll that
// keeps the tower's top in view and the wait until it settles, the danger popup with its
// continue, the pause popup, the two paid boosters with the aiming guide, the bottom bar of the
// HUD and the rewarded videos. A round derives from it and fills in its own scoring, steps,
// HUD and endings through the hooks below.
//
// Its jobs are handed to parts it owns: the Crane sweeps, the booster table prices the
// boosters, RoundPopups takes the popups' turns and carries each video's continuation, and the
// round's phase is one RoundPhase. Popups are their own layers and remove themselves. When a
// fall must open the danger or game-over popup, popups that can close (pause, and whatever
// closeClosablePopups closes) are closed first, and anything busy (a slow-down pass, a video,
// whatever isRoundBusy reports) is waited for.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_listener_registration.h"
#include "engine/base/geometry.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/sprite.h"
#include "engine/widgets/label.h"
#include "flow/scene_flow.h"
#include "stacking/booster_table.h"
#include "stacking/crane.h"
#include "stacking/floor_holder.h"
#include "stacking/round_bodies.h"
#include "stacking/round_phase.h"
#include "stacking/round_popups.h"
#include "stacking/scene_background.h"
#include "ui/diamond_counter.h"
#include "ui/screen_layout.h"

namespace engine {
class DrawNode;
class Label;
class PhysicsContact;
class ProgressTimer;
class Sprite;
}  // namespace engine
class AdsHelperListener;
class PopupLayer;
class SlowDownPass;

class StackingRoundScene : public engine::PhysicsScene, private BoosterEffects {
  public:
    // --- layout ----------------------------------------------------------------------------
    ScreenLayout layout;
    float visibleHeight = 0.f;
    /// Floor size per width level.
    std::array<engine::Size, 5> floorSizes;

    // --- round state -----------------------------------------------------------------------
    int widthLevel = 0;
    int floorsPerStep = 0;
    int floorsInStep = 0;
    /// The tower's simulated part, bottom first (children of the scene).
    std::vector<engine::Sprite*> floors;
    // The facts below are kept beside the phase because they hold in more than one phase.
    /// A continue is left for this step (spent by a fall, given back by the next step).
    bool continueAvailable = true;
    /// No finger holds the drop: a touch claims it, its cancel or the crane's next sweep gives it
    /// back. A finger may be down in any phase.
    bool canDrop = true;
    /// The crane is owed a floor, which it takes at its next edge: owed across landings, falls and
    /// step changes alike.
    bool needNewFloor = false;
    float scrolled = 0.f;
    float extraScroll = 0.f;
    /// The tap hint is still up (until the first landing that does not start a scroll).
    bool fingerShown = true;
    /// The bottom bar and progress frame have slid in (once per round).
    bool hubRevealed = false;
    float smoothedStep = 0.f;
    /// The danger popup's ticks left: 500 as it opens, -1 once it has run out.
    int dangerCountdown = 0;

    std::unique_ptr<SceneBackground> sceneBackground;
    /// The target booster's guide while it is shown.
    engine::DrawNode* aimingGuide = nullptr;
    /// The tap hint.
    engine::Sprite* finger = nullptr;
    DiamondCounter diamondCounter;
    engine::Node* bottomBar = nullptr;
    /// The progress frame on the left and its fill; they slide in with the bottom bar.
    engine::Sprite* progressFrame = nullptr;
    engine::ProgressTimer* progressFill = nullptr;

    // --- shared operations -----------------------------------------------------------------
    void initPhysical();
    void updatePhysics(float dt);
    void dropTower();
    bool onContactBegin(engine::PhysicsContact& contact);
    void checkFloors();
    void update(float dt) override;
    /// The step change's scroll, each frame: the sky 5 points (and the tower 1 when the change
    /// moves it); after 3 floor heights the crane is reset for the new level and
    /// finishChangeStep() runs.
    void updateChangeStep(float dt);
    void floorHolderReachedEdge();
    void resetFloorHolderSpeed();
    /// The crane's holder while the round has a crane, otherwise none.
    FloorHolder* floorHolder() const { return crane_ ? &crane_->holder() : nullptr; }
    /// Where the crane is heading (idle without a crane).
    HolderMotion holderMotion() const { return crane_ ? crane_->motion() : HolderMotion::idle; }
    /// Where the crane turns (0 without a crane).
    float leftLimit() const { return crane_ ? crane_->leftLimit() : 0.f; }
    float rightLimit() const { return crane_ ? crane_->rightLimit() : 0.f; }
    RoundPhase phase() const { return phase_; }
    void showPausePopup();
    void showDangerPopup();
    void processDanger();
    void updateCoinValue(int delta);
    /// Sells the booster of `row` in the booster table: nothing once a floor has fallen or the
    /// round is over (it would be charged and never used), nor while the last one is at work.
    void buyBooster(std::size_t row);
    /// The HUD's target and slow-down buttons.
    void buyTargetBooster() { buyBooster(kTargetBooster); }
    void buySlowDownBooster() { buyBooster(kSlowDownBooster); }
    int boosterPrice(std::size_t row) const { return boosterPrices_[row]; }
    int targetCost() const { return boosterPrice(kTargetBooster); }
    int slowDownCost() const { return boosterPrice(kSlowDownBooster); }
    engine::Label* targetPriceLabel() const { return boosterPriceLabels_[kTargetBooster]; }
    engine::Label* slowDownPriceLabel() const { return boosterPriceLabels_[kSlowDownBooster]; }

    /// Shows the rewarded video for `reward` (the music stops); `onClosed` gets its outcome once.
    void showRewardedVideo(VideoReward reward, std::function<void(bool earned)> onClosed);
    /// The video's outcome, from the ads listener: its dismissal, or a show that failed. Handled
    /// once per video shown.
    void rewardedVideoClosed(bool earned);
    /// What the video now out pays for, if one is out.
    std::optional<VideoReward> videoOutFor() const { return popups_.videoOutFor(); }
    /// The step change's scroll is running.
    bool isChangingStep() const { return changingStep_; }
    /// The round is over (finishRound): no crane, no sky, no more touches.
    bool roundFinished() const { return phase_ >= RoundPhase::finished; }
    /// The ads bridge has a rewarded video now, or has lost it.
    virtual void updateExclamationByAds() {}

    /// The crane's picture of the tower's floor at a width level (0 to 4), or of its ground block
    /// (index 5).
    virtual std::string floorPicture(int blockIndex) const = 0;

    ~StackingRoundScene() override;

    /// A sprite of `picture` sized `width` x `height`.
    static engine::Sprite* sizedSprite(const std::string& picture, float width, float height);

  protected:
    StackingRoundScene();

    /// Set-up both rounds share, in order: physics world and random seed, adverts, layout,
    /// initHub(), floor sizes, music, the touch rules, the ads listener, initPhysical() and
    /// startNewGame(). False when the physics world cannot be made.
    bool initRound();
    /// The common start of a round: the shared round state as a round starts (level 0, no floor
    /// in the step, continue available, booster prices 50 and 500 with their labels...), then
    /// crane, sky and ground block; the round adds its own state and floors.
    void startRoundCommon();
    /// A floor sprite of the current picture and size at `position` with a body of `kind`.
    engine::Sprite* addFloorSprite(const std::string& picture, const engine::Size& size,
                                   const engine::Vec2& position, bool dynamic, RoundBodyKind kind);
    /// Puts the crane in the centre with its first floor and shows the tap hint.
    void handFirstFloor();
    /// Asks for the next floor, which the crane takes at once if it is empty and idle.
    void handNextFloor();
    /// The tower's lowest simulated floor, upright, standing on the visible area's bottom.
    void standBottomFloorOnVisibleBottom();
    /// Starts the step change's scroll (updateChangeStep); `moveTower`: the tower goes down
    /// with the sky.
    void startChangeStep(bool moveTower);
    /// The round is over: the per-frame callbacks stop, the sky and the crane are deleted and
    /// from now on touches, boosters and crane moves do nothing.
    void finishRound();

    float floorHeight() const { return floorSizes[widthLevel].height; }
    float visibleCentreX() const { return layout.visibleOrigin.x + layout.visibleSize.width / 2.f; }

    /// The bottom bar with its sections, the pause button and both boosters; `addRightSection`
    /// fills the right section (W: bar width, s: side section width, q: s / 4).
    void buildBottomBar(
        const std::function<void(engine::Node* bar, float W, float s, float q)>& addRightSection);
    /// The progress frame: `framePicture` of `size` centred at (visible origin x - 1u, visible
    /// origin y + `centreY`), z 10, holding `fillPicture` as a bar filling upwards (as wide as
    /// the frame, centred, 0 %) and, when given, `topPicture` over it (the frame's size, z 2).
    void buildProgressFrame(const std::string& framePicture, const std::string& fillPicture,
                            const std::string& topPicture, const engine::Size& size, float centreY);
    /// The top bar: the diamond counter on the right and, on the left, `boxPicture` (8u by 1.5u,
    /// z 10) holding the label it returns ("0", size 7).
    engine::Label* buildTopBar(const std::string& boxPicture);
    /// The progress fill at done * 100 / total % (whole percent; 0 when total is 0).
    void showProgress(int done, int total);
    /// Slides the bottom bar and the progress frame in over a second.
    void revealHub();
    /// A landing's label: `text` (size 16, white outline) in `colour` at `at`, z 11; it rises 3u
    /// while growing to 1.5, then shrinks and fades away.
    engine::Label* showLandingLabel(const std::string& text, const engine::Color3B& colour,
                                    const engine::Vec2& at);
    /// The floating red "Not Enough Coin".
    void showNotEnoughCoin();
    void removeAimingGuide();
    void restartMusic();

    /// Closes every popup that can close now and runs `open` when nothing is busy any more
    /// (at once if nothing is). The ending popups go through here.
    void openWhenPopupsSettled(std::function<void()> open);
    /// Something that kept the ending popups waiting has finished.
    void popupSettled();
    /// A popup or pass opens: noted in the round log, and the fingers the round and its buttons
    /// hold are let go, so that lifting one under the popup drops or presses nothing.
    void popupOpening(const std::string& name);
    /// Deletes the sky and the crane, removes the ads listener, stops everything, removes every
    /// child and goes to `destination`: the scene is left for good.
    void leaveScene(SceneId destination);
    bool hasLeft() const { return phase_ == RoundPhase::left; }

    // --- hooks -----------------------------------------------------------------------------
    virtual void initHub() = 0;
    virtual void startNewGame() = 0;
    /// A landing of `accuracy` (not truncated) by the last floor of `floors`.
    virtual void scoreLanding(float accuracy, engine::Sprite* landedFloor) = 0;
    /// The crane has taken a new floor.
    virtual void onFloorTaken() {}
    /// The step is complete once the tower has settled.
    virtual void processNextStep() = 0;
    /// The step change's scroll is over and the crane reset: the round goes on at the new level.
    virtual void finishChangeStep() = 0;
    /// A floor fell out; called before the danger popup or the end.
    virtual void onFall() {}
    /// The round is lost without a continue (no video, no continue left, countdown out).
    virtual void onRoundLost() = 0;
    /// The continue's video closed before its reward.
    virtual void onContinueRefused() = 0;
    /// Closes the round's own popups that can close now (as by their close buttons).
    virtual void closeClosablePopups() {}
    /// True while something of the round's own must be waited for (a shower, a spin).
    virtual bool isRoundBusy() const { return false; }
    /// Leaves for the main menu (the pause popup's home button).
    virtual void exitToMainMenu() = 0;
    /// The ads listener this round installs.
    virtual AdsHelperListener* createAdsListener() = 0;

  private:
    bool aimingGuideShown() const override { return aimingGuide != nullptr; }
    void showAimingGuide() override;
    bool slowDownPassShown() const override { return slowDownPass_ != nullptr; }
    void startSlowDownPass() override;
    void landFloor(engine::PhysicsBody* bodyA, engine::PhysicsBody* bodyB);
    void loseFloor();
    void countNodesAndBodies();
    void resumeAfterContinue();

    std::unique_ptr<Crane> crane_;
    RoundPhase phase_ = RoundPhase::playing;
    std::array<int, kBoosterCount> boosterPrices_{};
    std::array<engine::Label*, kBoosterCount> boosterPriceLabels_{};
    AdsListenerRegistration adsListener_;
    RoundPopups popups_;
    /// The slow-down pass while it crosses the screen (a child of the scene).
    SlowDownPass* slowDownPass_ = nullptr;
    bool logStarted_ = false;
    // Not a phase: a fall may come during the step change's scroll, which then goes on.
    bool changingStep_ = false;
    bool changeStepMovesTower_ = false;
    float progressFrameY_ = 0.f;
};
