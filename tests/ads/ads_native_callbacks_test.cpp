// The activity's native methods, called by Java through the VM's own binding by name.
#include "ads/ads_native_callbacks.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_helper.h"
#include "tests/ads/ads_test_listener.h"
#include "tests/ads/java_activity.h"

namespace stackvale::test {
namespace {

using Events = std::vector<std::string>;

// The JNI rule: '_' in the class path is written "_1", then '/' becomes '_'.
std::string jniName(const char* method) {
    // Each source character is mapped once, so the '_' that a '/' turns into is not escaped again:
    // "a_b/C" becomes "a_1b_C". Two replacements over the whole string in the wrong order would
    // give "a_1b_1C".
    std::string name = "Java_";
    for (const char* c = NativeActivityClassNameAdsHelper; *c; ++c) {
        name += *c == '_' ? std::string("_1") : std::string(1, *c == '/' ? '_' : *c);
    }
    // The '_' before the method is a separator and stays bare. The method itself is appended
    // unescaped, which is right as long as it has no '_' of its own, as is the case for the names
    // in the table below.
    return name + "_" + method;
}

// Taking the addresses here is also what links the callbacks into this program for the VM.
TEST(AdsNativeCallbacks, AreExportedUnderTheirJniNames) {
    const std::pair<const char*, void*> callbacks[] = {
        {"jniFinishInitializeCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniFinishInitializeCallback))},
        {"jniRewardedLoadCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniRewardedLoadCallback))},
        {"jniInterstitialLoadCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniInterstitialLoadCallback))},
        {"jniInterstitialFullScreenCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniInterstitialFullScreenCallback))},
        {"jniInterstitialDismissCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniInterstitialDismissCallback))},
        {"jniRewardedVideoFullScreenCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniRewardedVideoFullScreenCallback))},
        {"jniRewardedDismissCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniRewardedDismissCallback))},
        {"jniUserDidEarnRewardCallback",
         reinterpret_cast<void*>(&ACTIVITY_NATIVE(jniUserDidEarnRewardCallback))},
    };
    // RTLD_DEFAULT searches the symbols visible to the whole process, which is also where the VM
    // looks. A callback that is not exported gives null here and so differs from its linked
    // address.
    for (const auto& [method, address] : callbacks) {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, jniName(method).c_str()), address) << jniName(method);
    }
}

// The bridge is a singleton that outlasts a test, so the listener has to come off again before
// events_, which it writes to through a pointer, goes away with the fixture.
class AdsNativeCallbacksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdsHelper::GetInstance()->removeAdsHelperListener();
        AdsHelper::GetInstance()->setAdsHelperListener(new RecordingAdsListener(&events_));
    }
    void TearDown() override { AdsHelper::GetInstance()->removeAdsHelperListener(); }

    JavaActivity& java_ = JavaActivity::get();
    Events events_;
};

// The load callbacks turn their boolean into a LOAD_ADS_STT, so JNI_TRUE is expected as 2 there,
// while the full-screen and initialize callbacks pass it on as 1.
TEST_F(AdsNativeCallbacksTest, EachReachesItsListenerSlotWithItsValue) {
    struct Case {
        const char* method;
        const char* signature;
        jint argument;  // widened to int as Java's varargs would be
        const char* event;
    };
    const Case cases[] = {
        {"jniFinishInitializeCallback", "(Z)V", JNI_TRUE, "initialized 1"},
        {"jniFinishInitializeCallback", "(Z)V", JNI_FALSE, "initialized 0"},
        {"jniRewardedLoadCallback", "(Z)V", JNI_TRUE, "rewardedLoaded 2"},
        {"jniInterstitialLoadCallback", "(Z)V", JNI_FALSE, "interstitialLoaded 0"},
        {"jniInterstitialFullScreenCallback", "(Z)V", JNI_FALSE, "interstitialFullScreen 0"},
        {"jniRewardedVideoFullScreenCallback", "(Z)V", JNI_TRUE, "rewardedFullScreen 1"},
        {"jniUserDidEarnRewardCallback", "(I)V", 0, "earned 0"},
        {"jniUserDidEarnRewardCallback", "(I)V", 25, "earned 25"},
    };
    for (const Case& c : cases) {
        // Starting from an empty list makes the comparison with one event also catch a callback
        // that reaches a second slot.
        events_.clear();
        // An ASSERT inside callStatic leaves just that helper, so after a failed lookup the loop
        // goes on and the empty events_ fails the next check as well.
        java_.callStatic(c.method, c.signature, c.argument);
        EXPECT_EQ(events_, Events{c.event}) << c.method << "(" << c.argument << ")";
    }
    // The dismiss callbacks take no argument and so do not fit the table; run as a pair, they also
    // show that the order is kept.
    events_.clear();
    java_.callStatic("jniInterstitialDismissCallback", "()V");
    java_.callStatic("jniRewardedDismissCallback", "()V");
    EXPECT_EQ(events_, (Events{"interstitialDismissed", "rewardedDismissed"}));
}

TEST_F(AdsNativeCallbacksTest, ACallbackBeforeTheBridgeExistsCreatesItAndOnlyRecordsTheState) {
    AdsHelper::GetInstance()->removeAdsHelperListener();
    delete AdsHelper::singleton_;
    // Cleared so that the check after the callback proves a new object was made; the old address
    // would pass it too.
    AdsHelper::singleton_ = nullptr;

    java_.callStatic("jniUserDidEarnRewardCallback", "(I)V", 1);
    ASSERT_NE(AdsHelper::singleton_, nullptr);
    java_.callStatic("jniInterstitialLoadCallback", "(Z)V", JNI_TRUE);

    AdsHelper* ads = AdsHelper::GetInstance();
    EXPECT_EQ(ads, AdsHelper::singleton_);
    EXPECT_EQ(ads->interstitialStatus, ADS_LOADED);
    // An earned reward leaves the rewarded status as it was; the loaded state above comes from the
    // interstitial callback alone.
    EXPECT_EQ(ads->rewardedStatus, ADS_NOT_LOADED);
    EXPECT_EQ(ads->listener, nullptr);
    EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace stackvale::test
