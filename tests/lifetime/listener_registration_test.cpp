// Registrations on the two real bridges: a listener is deleted exactly once, by whoever holds it
// last, and a registration never takes off a listener that is not its own.
#include "lifetime/listener_registration.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_listener_registration.h"
#include "service/service_listener_registration.h"

namespace stackvale::test {
namespace {

/// A listener of the slot's kind that counts how often it is deleted.
template <typename Slot>
class CountedListener : public Slot::Listener {
  public:
    explicit CountedListener(int* deletions) : deletions_(deletions) {}
    ~CountedListener() override { ++*deletions_; }

  private:
    int* deletions_;
};

template <typename Slot>
typename Slot::Listener* installedListener();
template <>
AdsHelperListener* installedListener<AdsListenerSlot>() {
    return AdsHelper::GetInstance()->listener;
}
template <>
TovHubServiceListener* installedListener<ServiceListenerSlot>() {
    return TovHubService::GetInstance()->getListener();
}

template <typename Slot>
class ListenerRegistrationTest : public ::testing::Test {
  protected:
    using Registration = ListenerRegistration<Slot>;
    using Counted = CountedListener<Slot>;

    void SetUp() override { Slot::remove(); }
    void TearDown() override { Slot::remove(); }
};

using Slots = ::testing::Types<AdsListenerSlot, ServiceListenerSlot>;
TYPED_TEST_SUITE(ListenerRegistrationTest, Slots);

TYPED_TEST(ListenerRegistrationTest, InstallsWhileHeldAndDeletesOnceWhenItEnds) {
    int deletions = 0;
    auto* listener = new typename TestFixture::Counted(&deletions);
    {
        typename TestFixture::Registration registration(listener);
        EXPECT_EQ(installedListener<TypeParam>(), listener);
        EXPECT_TRUE(registration.isInstalled());
        registration.release();
        EXPECT_EQ(installedListener<TypeParam>(), nullptr);
        EXPECT_EQ(deletions, 1);
        registration.release();  // a second release, and the end, do nothing more
    }
    EXPECT_EQ(deletions, 1);

    {
        typename TestFixture::Registration registration(new
                                                        typename TestFixture::Counted(&deletions));
    }
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(installedListener<TypeParam>(), nullptr);
}

TYPED_TEST(ListenerRegistrationTest, AReplacedRegistrationLeavesTheNewcomerInstalled) {
    int oldDeletions = 0;
    int newDeletions = 0;
    auto older = std::make_unique<typename TestFixture::Registration>(
        new typename TestFixture::Counted(&oldDeletions));
    // As a fresh scene replaces the running one: the newcomer takes over before the old goes.
    auto* newcomer = new typename TestFixture::Counted(&newDeletions);
    typename TestFixture::Registration newer(newcomer);
    EXPECT_EQ(oldDeletions, 1) << "a replaced listener has no owner left and goes at once";
    EXPECT_FALSE(older->isInstalled());
    older.reset();
    EXPECT_EQ(oldDeletions, 1);
    EXPECT_EQ(newDeletions, 0);
    EXPECT_EQ(installedListener<TypeParam>(), newcomer);

    // Assigning a fresh registration over a held one hands the place over the same way.
    int freshDeletions = 0;
    newer = typename TestFixture::Registration(new typename TestFixture::Counted(&freshDeletions));
    EXPECT_EQ(newDeletions, 1);
    EXPECT_TRUE(newer.isInstalled());
    newer.release();
    EXPECT_EQ(freshDeletions, 1);
}

TYPED_TEST(ListenerRegistrationTest, AListenerRemovedByOthersIsNeitherFreedAgainNorMistaken) {
    int deletions = 0;
    typename TestFixture::Registration registration(new typename TestFixture::Counted(&deletions));
    TypeParam::remove();  // as a test's teardown does behind the scene's back
    EXPECT_EQ(deletions, 1);
    // The next listener may well be given the freed one's address; it is still not ours.
    int nextDeletions = 0;
    auto* next = new typename TestFixture::Counted(&nextDeletions);
    TypeParam::install(next);
    EXPECT_FALSE(registration.isInstalled());
    registration.release();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(nextDeletions, 0);
    EXPECT_EQ(installedListener<TypeParam>(), next);
}

}  // namespace
}  // namespace stackvale::test
