// The first scene: the studio logo on a dark gradient with a progress bar while every picture of
// the game loads in the background and the sounds preload; then the online service is started or
// checked (the player's ID appears at the bottom right), the ads bridge is started, and once it
// answers the logo fades out and the main menu takes over.
//
// Each stage waits for an answer that always comes: one texture completion per picture (missing
// ones included), one service callback, one ads initialisation callback. The splash finishes
// once, whatever arrives after.
#pragma once

#include "ads/ads_listener_registration.h"
#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "ui/screen_layout.h"

namespace engine {
class Label;
class LayerGradient;
class ProgressTimer;
class Sprite;
class Texture2D;
}  // namespace engine

class SplashScene : public engine::Scene {
  public:
    /// A new splash, already loading; none when it cannot be set up.
    static SplashScene* createScene();
    static SplashScene* create();
    bool init() override;
    void onExit() override;

    ScreenLayout layout;

    int totalTextures = 254;
    int loadedTextures = 0;

    engine::LayerGradient* background = nullptr;
    engine::Sprite* logo = nullptr;
    /// None once the finish animation has started.
    engine::Sprite* progressFrame = nullptr;
    engine::ProgressTimer* progressFill = nullptr;
    engine::Label* idLabel = nullptr;

    /// One picture of the preload list has finished loading (or failed to).
    void loadingCallBack(engine::Texture2D* texture);
    /// Starts or checks the online service, then the ads bridge.
    void prepareTovHubService();
    /// The ads bridge has answered: the bar goes, the adverts load, the logo fades out.
    void showFinishAnimation();
    /// Leaves for the main menu.
    void splashFinish();

  private:
    void showPlayerId();
    /// Takes the splash's listener off the bridge, if it is still there.
    void releaseAdsListener();

    /// The splash's ads listener (splashAdsHelperListener) while it is installed.
    AdsListenerRegistration adsListener_;
    bool finishing_ = false;
    bool exited_ = false;
};
