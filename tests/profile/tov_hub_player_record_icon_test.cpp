/*
 * Checks the icon that shows a player's avatar and rank and passes a tap on to a handler. A record
 * reaches it in two ways, when it is created and when another one is set later, and the two word
 * the rank differently: 800 reads "800" at first and "#800" after a change. The record set last is
 * kept in a static member, so it is shared by all icons and does not belong to one of them.
 */
#include "profile/tov_hub_player_record_icon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "profile/avatar_object.h"
#include "tests/support/service_screen_fixture.h"

namespace stackvale::test {
namespace {

// The first number of the hair picks its picture, so 9 leads to hair/9.png.
GamePlayerRecord rankedAt(int rank, int hair = 0) {
    GamePlayerRecord record;
    record.rank = rank;
    record.avatar.hair = {hair, 2};
    return record;
}

using TovHubPlayerRecordIconTest = ServiceScreenTest;

TEST_F(TovHubPlayerRecordIconTest, ShowsTheRankUpToTenThousandAndNoRankBeyondOrWithoutOne) {
    // The limit itself still counts: 10000 is shown and 10001 is not. Rank 0 stands for a player
    // without a place.
    const struct {
        int rank;
        const char* text;
    } cases[] = {{1, "1"},           {800, "800"},       {10000, "10000"},
                 {10001, "No Rank"}, {12000, "No Rank"}, {0, "No Rank"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        TovHubPlayerRecordIcon* icon =
            TovHubPlayerRecordIcon::createWithData(rankedAt(c.rank), 32.f, [] {});
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getRankLabel()->getString(), c.text);
    }
}

TEST_F(TovHubPlayerRecordIconTest, AnotherRecordReplacesTheAvatarAndTheRankInItsOwnWords) {
    TovHubPlayerRecordIcon* icon =
        TovHubPlayerRecordIcon::createWithData(rankedAt(12000, 3), 32.f, [] {});
    // After a change the limit is 1000, not 10000, so 1500 has no rank here although a new icon
    // would show it. The words are in capitals too.
    const struct {
        int rank;
        const char* text;
    } cases[] = {
        {1500, "NO RANK"}, {800, "#800"}, {1000, "#1000"}, {1001, "NO RANK"}, {0, "NO RANK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        icon->setGamePlayerRecord(rankedAt(c.rank, 9));
        EXPECT_EQ(icon->getRankLabel()->getString(), c.text);
        EXPECT_EQ(TovHubPlayerRecordIcon::gamePlayerRecord.rank, c.rank);
    }
    // The icon began with hair 3, so picture 9 shows that the avatar was changed along with the
    // text.
    EXPECT_EQ(pictureOf(icon->getAvatar()->getHairSprite()), "tov_service/avatar/256/hair/9.png");
}

TEST_F(TovHubPlayerRecordIconTest, IsOneAndAHalfByTwoBoxesAndATapCallsItsHandlerOnce) {
    int taps = 0;
    const float b = 40.f;
    TovHubPlayerRecordIcon* icon =
        TovHubPlayerRecordIcon::createWithData(rankedAt(5), b, [&taps] { ++taps; });
    icon->setName("icon");
    icon->setPosition(100.f, 200.f);
    scene_->addChild(icon);
    // With a box of 40 the icon is 60 by 80. The avatar is 48 wide and stands at (30, 56).
    EXPECT_EQ(icon->getContentSize(), engine::Size(1.5f * b, 2.f * b));
    // The content size does not include the scale, so the two are multiplied to get the height
    // seen on the screen.
    EXPECT_FLOAT_EQ(icon->getButton()->getContentSize().height * icon->getButton()->getScale(),
                    2.f * b);
    const AvatarObject* avatar = icon->getAvatar();
    EXPECT_FLOAT_EQ(avatar->getContentSize().width * avatar->getMainSprite()->getScale(), 1.2f * b);
    EXPECT_EQ(avatar->getPosition(), engine::Vec2(0.75f * b, 1.4f * b));
    // Children that come later in the sorted order are drawn later and so lie on top.
    const auto& order = icon->getSortedChildren();
    EXPECT_GT(std::find(order.begin(), order.end(), avatar->getMainSprite()),
              std::find(order.begin(), order.end(), icon->getButton()))
        << "the avatar is drawn over the frame";

    ASSERT_TRUE(tap("playerRecordIconButton"));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace stackvale::test
