// The advert network of the desktop game, standing in for the Java activity where there is no
// JVM. Loads answer after a short delay, found at a set fill rate; a show puts a full-screen
// advert above the running scene, and a rewarded video pays only when watched to the end. Every
// answer goes back through the activity's native callbacks from the frame loop, on the main
// thread, in the order the Java side keeps: full screen, earned, dismissed.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "engine/base/ref.h"
#include "engine/jni/java_static_caller.h"

class AdvertOverlay;

class DesktopAdNetwork : public engine::JavaStaticCaller {
  public:
    static constexpr float kInitializeDelay = 0.5f;
    static constexpr float kLoadDelay = 1.f;
    static constexpr int kInterstitialSeconds = 3;
    static constexpr int kRewardedVideoSeconds = 5;
    static constexpr int kRewardAmount = 1;
    static constexpr float kMessageSeconds = 2.5f;
    /// Above anything a scene puts on screen.
    static constexpr int kOverlayZOrder = 100000;

    /// `fillRate`: the share of loads that find an advert; `showFailureRate`: the share of shows
    /// of a loaded advert that fail as a real network's can (full screen refused, and no
    /// dismissal ever follows). Both clamped to [0, 1].
    explicit DesktopAdNetwork(double fillRate, double showFailureRate = 0.0);
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    bool callStaticVoidMethod(const char* className, const char* methodName) override;

    /// The advert on screen, or nullptr.
    AdvertOverlay* getShowingAdvert() const { return showing_.get(); }
    /// Each outcome drawn (whether a load is filled, whether a show fails) passes through
    /// `filter`, which may note it or put another in its place (a run recorded or played back).
    void setOutcomeFilter(std::function<bool(bool drawn)> filter) { filter_ = std::move(filter); }

  private:
    enum class Kind { Interstitial, RewardedVideo };

    /// Runs `answer` after `delay` seconds of frames; one pending answer per key.
    void later(float delay, const std::string& key, std::function<void()> answer);
    void load(Kind kind);
    void show(Kind kind);
    void finishShow(Kind kind, bool watchedToEnd);
    void showMessage(const std::string& text);
    /// True with probability `share`.
    bool chance(double share);
    bool& ready(Kind kind) { return kind == Kind::Interstitial ? interstitialReady_ : videoReady_; }

    double fillRate_;
    double showFailureRate_;
    std::mt19937 random_;
    std::function<bool(bool)> filter_;
    bool interstitialReady_ = false;
    bool videoReady_ = false;
    engine::RefPtr<AdvertOverlay> showing_;
};
