/*
 * Runs the launch as a chain in which one stage starts the next. init() builds the nodes, installs
 * the ads listener and requests the textures; the last texture completion calls
 * prepareTovHubService(), which starts the ads bridge; the bridge's answer comes back through the
 * listener to showFinishAnimation(), whose last action calls splashFinish(). The texture and
 * service callbacks hold a reference to the scene and look at exited_, so onExit() ends the chain
 * at whichever stage it has reached.
 */
#include "app/splash_scene.h"

#include <string>

#include "ads/ads_helper.h"
#include "app/preload_list.h"
#include "app/screen_warm_up.h"
#include "app/splash_ads_helper_listener.h"
#include "data/game_data_manager.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/render/layer_gradient.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/widgets/label.h"
#include "flow/scene_leave.h"
#include "service/tov_hub_service.h"
#include "ui/node_sizing.h"

SplashAdsHelperListener* splashAdsHelperListener = nullptr;

// Success and failure are treated alike, so a launch without adverts still gets to the menu.
void SplashAdsHelperListener::ahlInitializeDoneCallback(bool /*success*/) {
    scene_->showFinishAnimation();
}

namespace {
const char* const kLogoPicture = "tov_service/orvane_studio_logo_color.png";
const char* const kFramePicture = "splash_progress_bar_out.png";
const char* const kFillPicture = "splash_progress_bar_in.png";
const char* const kIdFont = "tov_service/RobotoMedium.ttf";
constexpr float kIdFontSize = 6.f;
constexpr int kProgressFrameZOrder = 10;
}  // namespace

SplashScene* SplashScene::createScene() {
    return create();
}

SplashScene* SplashScene::create() {
    return engine::create<SplashScene>();
}

bool SplashScene::init() {
    if (!Scene::init()) {
        return false;
    }
    setName("splash");
    layout = ScreenLayout::current();

    background = engine::LayerGradient::create(engine::Color4B(20, 19, 77, 255),
                                               engine::Color4B(10, 9, 30, 255));
    background->setContentSize(layout.visibleSize);
    background->setPosition(layout.visibleOrigin);
    addChild(background);

    GameDataManager::GetInstance()->loadGameConfigures();
    GameDataManager::GetInstance()->restorePendingBuilding();
    splashAdsHelperListener = new SplashAdsHelperListener(this);
    adsListener_ = AdsListenerRegistration(splashAdsHelperListener);

    logo = engine::Sprite::create(kLogoPicture);
    sizeToWidth(logo, layout.visibleSize.width * 0.8f);
    logo->setPosition(layout.visibleSize.width / 2.f, layout.visibleSize.height / 2.f);
    background->addChild(logo);

    progressFrame = engine::Sprite::create(kFramePicture);
    progressFrame->setContentSize({16.f * layout.unit, layout.unit});
    // The frame hangs on the scene and the logo on the background, so the logo's y becomes a scene
    // coordinate by adding the visible origin. The bar is placed one logo content height and three
    // units below the logo's position.
    progressFrame->setPosition(layout.visibleOrigin.x + layout.visibleSize.width / 2.f,
                               layout.visibleOrigin.y + logo->getPositionY() -
                                   logo->getContentSize().height - 3.f * layout.unit);
    addChild(progressFrame, kProgressFrameZOrder);

    progressFill = engine::ProgressTimer::create(engine::Sprite::create(kFillPicture));
    progressFill->setType(engine::ProgressTimer::Type::BAR);
    // With the midpoint at the left end and change in x alone, the bar fills from left to right at
    // full height.
    progressFill->setMidpoint({0.f, 0.f});
    progressFill->setBarChangeRate({1.f, 0.f});
    scaleToHeight(progressFill, layout.unit);
    // Half of the frame's 16 by 1 units, which centres the fill in it.
    progressFill->setPosition(8.f * layout.unit, layout.unit / 2.f);
    progressFill->setPercentage(0.f);
    progressFrame->addChild(progressFill);

    idLabel = engine::Label::createWithTTF("", kIdFont, kIdFontSize);
    if (idLabel == nullptr) {
        // This scene is freed at once, and its listener with it.
        releaseAdsListener();
        return false;
    }
    idLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    // Anchored at its bottom right corner, the still empty label grows to the left when
    // showPlayerId() fills it in, and keeps its one-unit margin.
    idLabel->setAnchorPoint({1.f, 0.f});
    idLabel->setPosition(layout.visibleSize.width - layout.unit, layout.unit);
    background->addChild(idLabel);

    // The total is taken from the list before the first request, since loadingCallBack() compares
    // with it to find the last picture.
    totalTextures = static_cast<int>(texturePreloadList().size());
    loadedTextures = 0;

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const std::string& effect : soundEffectPreloadList()) {
        audio->preload(effect);
    }
    for (const std::string& track : musicPreloadList()) {
        audio->preloadBackgroundMusic(track);
    }

    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The callbacks hold a reference of their own, so the scene object stays in memory until the
    // last completion has run, even if it has been left by then.
    const engine::RefPtr<SplashScene> self(this);
    for (const std::string& path : texturePreloadList()) {
        cache->addImageAsync(path, [self](engine::Texture2D* texture) {
            // A splash that has already gone (the game was torn down mid-load) ignores the rest.
            if (!self->exited_) {
                self->loadingCallBack(texture);
            }
        });
    }
    return true;
}

void SplashScene::onExit() {
    // Texture and service callbacks still pending can run after the scene has gone, and this flag
    // is what tells them to do nothing.
    exited_ = true;
    // Its listener points at this scene: it must not outlive it on the bridge.
    releaseAdsListener();
    Scene::onExit();
}

void SplashScene::loadingCallBack(engine::Texture2D* /*texture*/) {
    // A null texture counts as well; otherwise one missing picture would hold the splash here for
    // good. At 127 of 254 the bar stands at 50 percent.
    ++loadedTextures;
    if (progressFill != nullptr) {
        progressFill->setPercentage(static_cast<float>(loadedTextures) * 100.f /
                                    static_cast<float>(totalTextures));
    }
    // Equality is met at the last completion and not before: warmUpScreens() needs the preloaded
    // pictures in the cache.
    if (loadedTextures == totalTextures) {
        warmUpScreens();
        prepareTovHubService();
    }
}

// Writes to idLabel without a null check. That holds because both callers come here before
// initializeMobileAds(), and splashFinish(), which clears the label, follows the answer to that
// call.
void SplashScene::showPlayerId() {
    idLabel->setString("ID: " + std::to_string(TovHubService::GetInstance()->playerId));
}

void SplashScene::prepareTovHubService() {
    TovHubService* service = TovHubService::GetInstance();
    if (!service->getServiceStatus()) {
        const engine::RefPtr<SplashScene> self(this);
        service->processInitTOVHService([self](bool confirmed) {
            if (self->exited_) {
                return;
            }
            // The outcome decides just whether the ID is shown; the ads bridge is started either
            // way, so a failed service doesn't stop the launch.
            if (confirmed && TovHubService::GetInstance()->getServiceStatus()) {
                self->showPlayerId();
            }
            AdsHelper::GetInstance()->initializeMobileAds();
        });
        return;
    }
    showPlayerId();
    service->requestPingPlayer();
    AdsHelper::GetInstance()->initializeMobileAds();
}

void SplashScene::showFinishAnimation() {
    // A second answer from the ads side would fade twice and remove the bar again.
    if (finishing_) {
        return;
    }
    finishing_ = true;
    // The fill is a child of the frame and goes with it, so both pointers are cleared together;
    // loadingCallBack() tests progressFill for this reason.
    progressFrame->removeFromParent();
    progressFrame = nullptr;
    progressFill = nullptr;
    AdsHelper* ads = AdsHelper::GetInstance();
    ads->loadInterstitialAds();
    ads->loadVideoRewardedAds();
    // One second of waiting and one of fading: the menu is asked for about two seconds after the
    // bridge's answer, and the adverts can load meanwhile.
    logo->runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                             engine::FadeOut::create(1.f),
                                             engine::CallFunc::create([this] { splashFinish(); })));
}

// Reached from a failed init(), from splashFinish() and from onExit(), so an ordinary run can come
// through here twice, the second time with nothing left installed.
void SplashScene::releaseAdsListener() {
    adsListener_.release();
    splashAdsHelperListener = nullptr;
}

void SplashScene::splashFinish() {
    releaseAdsListener();
    leaveSceneFor(*this, SceneId::mainMenu);
    background = nullptr;
    logo = nullptr;
    idLabel = nullptr;
}
