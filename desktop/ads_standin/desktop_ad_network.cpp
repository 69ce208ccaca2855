/*
 * Answers calls made by Java method name with timers on the engine's scheduler, which later invoke
 * the native callbacks. A load sets a ready flag for its kind, a show uses that flag up and puts
 * an overlay on the running scene, and the overlay's report schedules the closing callbacks. At
 * most one overlay is held at a time, and it stays held until that closing step has run. The
 * timers capture this object, so they must not outlive it.
 */
#include "desktop/ads_standin/desktop_ad_network.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ads/ads_helper.h"
#include "ads/ads_native_callbacks.h"
#include "desktop/ads_standin/advert_overlay.h"
#include "engine/base/scheduler.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/label.h"

namespace {
const char* const kMessageFont = "tov_service/RobotoMedium.ttf";

// The natives ignore their JNI parameters; a stand-in has none to give.
void reportLoaded(bool interstitial, bool loaded) {
    const jboolean flag = loaded ? JNI_TRUE : JNI_FALSE;
    if (interstitial) {
        ACTIVITY_NATIVE(jniInterstitialLoadCallback)(nullptr, nullptr, flag);
    } else {
        ACTIVITY_NATIVE(jniRewardedLoadCallback)(nullptr, nullptr, flag);
    }
}

void reportFullScreen(bool interstitial, bool shown) {
    const jboolean flag = shown ? JNI_TRUE : JNI_FALSE;
    if (interstitial) {
        ACTIVITY_NATIVE(jniInterstitialFullScreenCallback)(nullptr, nullptr, flag);
    } else {
        ACTIVITY_NATIVE(jniRewardedVideoFullScreenCallback)(nullptr, nullptr, flag);
    }
}

void reportDismissed(bool interstitial) {
    if (interstitial) {
        ACTIVITY_NATIVE(jniInterstitialDismissCallback)(nullptr, nullptr);
    } else {
        ACTIVITY_NATIVE(jniRewardedDismissCallback)(nullptr, nullptr);
    }
}
}  // namespace

// Rates outside the range are pulled in, so 1.5 acts as 1. The seed differs between runs, so
// repeatable outcomes need the filter.
DesktopAdNetwork::DesktopAdNetwork(double fillRate, double showFailureRate)
    : fillRate_(std::clamp(fillRate, 0.0, 1.0)),
      showFailureRate_(std::clamp(showFailureRate, 0.0, 1.0)),
      random_(std::random_device{}()) {}

// The draw lies in [0, 1): with a share of 0.25, 0.1 gives true and 0.6 gives false. It is made
// even when a filter then replaces it, so the generator advances the same way with or without one.
bool DesktopAdNetwork::chance(double share) {
    const bool drawn = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < share;
    return filter_ ? filter_(drawn) : drawn;
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // The advert's last report comes back as a timer of ours, dropped with the rest below.
    if (showing_) {
        // Removal runs the overlay's onExit(), which reports through finishShow() and schedules a
        // new timer here. Unscheduling first would leave that timer behind, pointing at a
        // destroyed object.
        showing_->removeFromParent();
    }
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void DesktopAdNetwork::later(float delay, const std::string& key, std::function<void()> answer) {
    // Registering the timer under `this` is what lets the destructor drop every pending answer in
    // one call.
    engine::Director::getInstance()->getScheduler()->schedule(
        [answer = std::move(answer)](float) { answer(); }, this, 0.f, 0, delay, false, key);
}

// True means only that the name is known, as the outcome of a load or show comes later through the
// callbacks. Banner calls are accepted and do nothing; an unknown class or method is logged and
// returns false.
bool DesktopAdNetwork::callStaticVoidMethod(const char* className, const char* methodName) {
    const std::string method = methodName;
    if (std::strcmp(className, NativeActivityClassNameAdsHelper) != 0) {
        std::fprintf(stderr, "desktop adverts: no class %s\n", className);
        return false;
    }
    if (method == "jniInitializeMobileAds") {
        later(kInitializeDelay, "initialize", [] {
            ACTIVITY_NATIVE(jniFinishInitializeCallback)(nullptr, nullptr, JNI_TRUE);
        });
    } else if (method == "jniLoadInterstitialAds") {
        load(Kind::Interstitial);
    } else if (method == "jniLoadVideoRewardedAds") {
        load(Kind::RewardedVideo);
    } else if (method == "jniShowInterstitialAds") {
        show(Kind::Interstitial);
    } else if (method == "jniShowVideoRewardedAds") {
        show(Kind::RewardedVideo);
    } else if (method == "jniRateThisGame") {
        showMessage("Thanks for rating Stackvale!");
    } else if (method == "jniSendEmailFeedback") {
        showMessage("Feedback by e-mail opens on a phone");
    } else if (method != "jniLoadBannerAds" && method != "jniShowBanner" &&
               method != "jniHideBanner") {  // the desktop window has no banner
        std::fprintf(stderr, "desktop adverts: no method %s.%s\n", className, methodName);
        return false;
    }
    return true;
}

void DesktopAdNetwork::load(Kind kind) {
    const bool interstitial = kind == Kind::Interstitial;
    later(kLoadDelay, interstitial ? "load interstitial" : "load video",
          [this, kind, interstitial] {
              const bool filled = chance(fillRate_);
              // Set before the report, so a callback that asks for a show straight away finds the
              // advert ready. A load that finds nothing also clears an advert left ready by an
              // earlier one.
              ready(kind) = filled;
              reportLoaded(interstitial, filled);
          });
}

void DesktopAdNetwork::show(Kind kind) {
    const bool interstitial = kind == Kind::Interstitial;
    const bool wasReady = ready(kind);
    // The advert is used up when the show is requested, not when it appears, so a refused or
    // failed show also needs a new load. The earlier value travels into the timer as `wasReady`.
    ready(kind) = false;
    later(0.f, interstitial ? "show interstitial" : "show video",
          [this, kind, interstitial, wasReady] {
              engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
              if (!wasReady || !scene || showing_) {
                  // Nothing to show: say so, and close at once so that no scene waits for ever.
                  reportFullScreen(interstitial, false);
                  reportDismissed(interstitial);
                  return;
              }
              // Drawn only once an advert could really be shown, so a filter gets no outcome for
              // shows turned away above.
              if (chance(showFailureRate_)) {
                  // The network took the advert back: it says so once and never dismisses.
                  reportFullScreen(interstitial, false);
                  return;
              }
              const int seconds = interstitial ? kInterstitialSeconds : kRewardedVideoSeconds;
              // The reference held here keeps the overlay alive even if its scene goes away first,
              // until the timer in finishShow() lets go of it.
              showing_ = AdvertOverlay::create(
                  interstitial ? "Interstitial" : "Rewarded video", seconds,
                  [this, kind](bool watchedToEnd) { finishShow(kind, watchedToEnd); });
              scene->addChild(showing_.get(), kOverlayZOrder);
              reportFullScreen(interstitial, true);
          });
}

// Taken out of the overlay's own timer or touch handler, so the overlay is removed from outside.
void DesktopAdNetwork::finishShow(Kind kind, bool watchedToEnd) {
    const bool interstitial = kind == Kind::Interstitial;
    // One key serves both kinds because a new overlay cannot start until this timer has cleared
    // `showing_`.
    later(0.f, "finish", [this, interstitial, watchedToEnd] {
        if (showing_) {
            // This triggers the overlay's onExit(), but its callback is already spent, so no
            // second finish is scheduled.
            showing_->removeFromParent();
        }
        // Cleared ahead of the callbacks, so code they run no longer sees an advert on screen.
        showing_ = nullptr;
        // A video closed with one second left arrives as false and earns nothing, yet is still
        // reported as dismissed.
        if (!interstitial && watchedToEnd) {
            ACTIVITY_NATIVE(jniUserDidEarnRewardCallback)(nullptr, nullptr, kRewardAmount);
        }
        reportDismissed(interstitial);
    });
}

void DesktopAdNetwork::showMessage(const std::string& text) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const engine::Size visible = director->getVisibleSize();
    engine::Label* message = engine::Label::createWithTTF(text, kMessageFont, visible.width / 20.f);
    // With no scene to hold the text, or no label made from the font, the message goes to stderr
    // instead.
    if (!scene || !message) {
        std::fprintf(stderr, "desktop adverts: %s\n", text.c_str());
        return;
    }
    message->enableOutline(engine::Color4B(0, 0, 0, 255), 2.f);
    message->setPosition(director->getVisibleOrigin() +
                         engine::Vec2(visible.width / 2.f, visible.height * 0.2f));
    scene->addChild(message, kOverlayZOrder);
    // The timer shares ownership of the label, so the pointer stays valid if the scene is
    // destroyed before the 2.5 seconds are up. The text is part of the key, so two different
    // messages each keep their own timer.
    engine::RefPtr<engine::Label> shown(message);
    later(kMessageSeconds, "message " + text, [shown] { shown->removeFromParent(); });
}
