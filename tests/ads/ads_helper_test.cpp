// The ads bridge against the activity on a real JVM: requests go out through JNI, answers come
// back through the activity's native methods.
#include "ads/ads_helper.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/java_static_caller.h"
#include "engine/jni/jni_helper.h"
#include "tests/ads/ads_test_listener.h"
#include "tests/ads/java_activity.h"

namespace stackvale::test {
namespace {

using Calls = std::vector<std::string>;

// Puts the shared bridge and the activity's record of calls into a known state before each test,
// so no test depends on what an earlier one left behind.
class AdsHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ads_ = AdsHelper::GetInstance();
        ads_->removeAdsHelperListener();
        ads_->interstitialStatus = ADS_NOT_LOADED;
        ads_->rewardedStatus = ADS_NOT_LOADED;
        java_.setAnswerShowsAtOnce(false);
        // Taking the calls also empties the record, so a test sees only its own requests.
        java_.takeCalls();
    }
    // The listener writes into events_, which dies with the fixture, so it must be gone by then.
    void TearDown() override { ads_->removeAdsHelperListener(); }

    // Allocated with new and not freed here, because removeAdsHelperListener() deletes the current
    // listener.
    void installListener() { ads_->setAdsHelperListener(new RecordingAdsListener(&events_)); }

    JavaActivity& java_ = JavaActivity::get();
    AdsHelper* ads_ = nullptr;
    std::vector<std::string> events_;
};

// The two full-screen kinds follow the same state machine; each case names one kind's parts.
struct AdvertKind {
    const char* name;
    void (*load)();
    void (*show)();
    // A pointer to member, so one test body can read either kind's status as ads_->*kind.status.
    LOAD_ADS_STT AdsHelper::*status;
    const char* javaLoad;
    const char* javaShow;
    const char* loadCallback;
    const char* loadedEvent;
};

const AdvertKind kKinds[] = {
    {"interstitial", [] { AdsHelper::GetInstance()->loadInterstitialAds(); },
     [] { AdsHelper::GetInstance()->showInterstitialAds(); }, &AdsHelper::interstitialStatus,
     "jniLoadInterstitialAds", "jniShowInterstitialAds", "jniInterstitialLoadCallback",
     "interstitialLoaded"},
    {"rewarded video", [] { AdsHelper::GetInstance()->loadVideoRewardedAds(); },
     [] { AdsHelper::GetInstance()->showVideoRewardedAds(); }, &AdsHelper::rewardedStatus,
     "jniLoadVideoRewardedAds", "jniShowVideoRewardedAds", "jniRewardedLoadCallback",
     "rewardedLoaded"},
};

// Takes each kind through loading, failed, loading again and loaded, checking at each stage what
// reached Java.
TEST_F(AdsHelperTest, OneLoadIsPendingAtATimeAndAFailedLoadCanBeRetried) {
    installListener();
    for (const AdvertKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        events_.clear();
        kind.load();
        // The second request meets a pending load and must send nothing: two calls here, one entry
        // in the record.
        kind.load();
        EXPECT_EQ(java_.takeCalls(), Calls{kind.javaLoad});
        EXPECT_EQ(ads_->*kind.status, ADS_LOADING);

        // Plays the activity's answer "load failed"; the state must fall back, or the retry below
        // would be refused as still pending.
        java_.callStatic(kind.loadCallback, "(Z)V", JNI_FALSE);
        EXPECT_EQ(ads_->*kind.status, ADS_NOT_LOADED);
        kind.load();
        EXPECT_EQ(java_.takeCalls(), Calls{kind.javaLoad});

        java_.callStatic(kind.loadCallback, "(Z)V", JNI_TRUE);
        EXPECT_EQ(ads_->*kind.status, ADS_LOADED);
        kind.load();  // a loaded advert stays loaded
        EXPECT_EQ(java_.takeCalls(), Calls{});
        EXPECT_EQ(ads_->*kind.status, ADS_LOADED);
        // One event for each answer, in order: 0 goes with the failed load and 2 with the
        // successful one. The requests that were ignored add none.
        EXPECT_EQ(events_, (Calls{std::string(kind.loadedEvent) + " 0",
                                  std::string(kind.loadedEvent) + " 2"}));
    }
}

TEST_F(AdsHelperTest, ShowWithoutALoadedAdvertSendsNothing) {
    for (const AdvertKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        kind.show();
        EXPECT_EQ(ads_->*kind.status, ADS_NOT_LOADED);
        kind.load();
        // Drops the load request from the record, so the check below sees only what the show
        // sends.
        java_.takeCalls();
        // A show during a load must neither reach Java nor disturb the pending load.
        kind.show();
        EXPECT_EQ(java_.takeCalls(), Calls{});
        EXPECT_EQ(ads_->*kind.status, ADS_LOADING);
    }
}

// The state is 0 before the Java show runs: a load asked for from the show's own callbacks is
// accepted, and the callbacks arrive in the order full screen, earn, dismiss.
TEST_F(AdsHelperTest, ShowClearsTheStateBeforeJavaIsAsked) {
    struct Case {
        const AdvertKind& kind;
        Calls events;
    };
    const Case cases[] = {
        {kKinds[0], {"interstitialFullScreen 1", "interstitialDismissed"}},
        {kKinds[1], {"rewardedFullScreen 1", "earned 1", "rewardedDismissed"}},
    };
    // The activity now answers a show while the show call is still running, which lets the
    // listener look at the state from inside it.
    java_.setAnswerShowsAtOnce(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        events_.clear();
        auto* listener = new RecordingAdsListener(&events_);
        ads_->setAdsHelperListener(listener);
        // Differs from the expected state, so the check also fails if the full-screen callback
        // never runs.
        int stateDuringShow = -1;
        // Runs inside show(): notes the state, then asks for the next load. It captures locals by
        // reference, so the listener is removed before the iteration ends.
        listener->onFullScreen = [&] {
            stateDuringShow = ads_->*c.kind.status;
            c.kind.load();
        };
        // A show is sent only for a loaded advert, so a successful load is reported first; the
        // event it causes is cleared next.
        java_.callStatic(c.kind.loadCallback, "(Z)V", JNI_TRUE);
        events_.clear();

        c.kind.show();
        EXPECT_EQ(stateDuringShow, ADS_NOT_LOADED);
        // The load is recorded after the show because it is requested from the show's callback.
        // The status must still be loading afterwards: clearing it after the Java call would wipe
        // out the new request.
        EXPECT_EQ(java_.takeCalls(), (Calls{c.kind.javaShow, c.kind.javaLoad}));
        EXPECT_EQ(ads_->*c.kind.status, ADS_LOADING);
        EXPECT_EQ(events_, c.events);
        ads_->removeAdsHelperListener();
    }
}

TEST_F(AdsHelperTest, RequestsWithoutPreconditionReachTheirJavaMethod) {
    const std::pair<void (*)(AdsHelper*), const char*> cases[] = {
        {[](AdsHelper* a) { a->initializeMobileAds(); }, "jniInitializeMobileAds"},
        {[](AdsHelper* a) { a->loadBannerAds(); }, "jniLoadBannerAds"},
        {[](AdsHelper* a) { a->showBannerAds(); }, "jniShowBanner"},
        {[](AdsHelper* a) { a->hideBannerAds(); }, "jniHideBanner"},
        {[](AdsHelper* a) { a->rateThisGame(); }, "jniRateThisGame"},
        {[](AdsHelper* a) { a->sendFeedback(); }, "jniSendEmailFeedback"},
    };
    for (const auto& [operation, javaName] : cases) {
        // Run twice to prove that repeats are neither merged nor held back by a state: each call
        // gives its own entry.
        operation(ads_);
        operation(ads_);
        EXPECT_EQ(java_.takeCalls(), (Calls{javaName, javaName}));
    }
}

TEST_F(AdsHelperTest, RemovingTheListenerDeletesItAndLaterCallbacksOnlyRecordState) {
    ads_->removeAdsHelperListener();  // none installed: nothing happens
    EXPECT_EQ(ads_->listener, nullptr);

    // Installing over a listener replaces it without deleting it; removal deletes the current one.
    bool firstDestroyed = false;
    bool destroyed = false;
    auto* first = new RecordingAdsListener(&events_, &firstDestroyed);
    ads_->setAdsHelperListener(first);
    ads_->setAdsHelperListener(new RecordingAdsListener(&events_, &destroyed));
    EXPECT_FALSE(firstDestroyed);
    ads_->removeAdsHelperListener();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(firstDestroyed);
    EXPECT_EQ(ads_->listener, nullptr);
    // The replaced listener was never deleted by the bridge, so it still belongs to the test.
    delete first;

    // With no listener installed, the load answer must still move the status, and the reward
    // answer must pass without an event.
    java_.callStatic("jniRewardedLoadCallback", "(Z)V", JNI_TRUE);
    java_.callStatic("jniUserDidEarnRewardCallback", "(I)V", 1);
    EXPECT_EQ(ads_->rewardedStatus, ADS_LOADED);
    EXPECT_TRUE(events_.empty());
}

TEST_F(AdsHelperTest, AMissingJavaMethodIsSkipped) {
    engine::JniStaticCaller jni;
    // An unknown method and then an unknown class must both report false; the valid call after
    // them shows that the failures do not block later ones.
    EXPECT_FALSE(jni.callStaticVoidMethod(NativeActivityClassNameAdsHelper, "jniNoSuchMethod"));
    EXPECT_FALSE(
        jni.callStaticVoidMethod("com/orvane/stackvale/NoSuchActivity", "jniRateThisGame"));
    EXPECT_TRUE(jni.callStaticVoidMethod(NativeActivityClassNameAdsHelper, "jniRateThisGame"));
    EXPECT_EQ(java_.takeCalls(), Calls{"jniRateThisGame"});
    // A failed JNI lookup raises a Java exception that stays pending until cleared, and most JNI
    // calls are not allowed while one is pending.
    EXPECT_FALSE(java_.env()->ExceptionCheck());

    engine::JniMethodInfo info;
    // JNI finds a method by name and signature together, so an existing name with the wrong
    // parameters fails as well.
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, NativeActivityClassNameAdsHelper,
                                                        "jniRateThisGame", "(I)V"));
    EXPECT_FALSE(java_.env()->ExceptionCheck());

    ads_->rateThisGame();  // the bridge still works afterwards
    EXPECT_EQ(java_.takeCalls(), Calls{"jniRateThisGame"});
}

// The bridge itself stays on the main thread, but the engine's helper serves any thread.
TEST_F(AdsHelperTest, AThreadNewToTheVmIsAttachedOnFirstUse) {
    bool attached = false;
    std::thread worker([&] {
        JNIEnv* env = engine::JniHelper::getEnv();
        // A JNIEnv belongs to one thread, so the worker must get one of its own, not the test
        // thread's.
        attached = env != nullptr && env != java_.env();
        engine::JniStaticCaller().callStaticVoidMethod(NativeActivityClassNameAdsHelper,
                                                       "jniRateThisGame");
    });
    // Joining first makes the worker's write to `attached` visible here and its Java call complete
    // before the checks.
    worker.join();
    EXPECT_TRUE(attached);
    EXPECT_EQ(java_.takeCalls(), Calls{"jniRateThisGame"});
}

}  // namespace
}  // namespace stackvale::test
