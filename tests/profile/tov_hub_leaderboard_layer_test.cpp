// The leaderboard layer against the player service on loopback, seeded with forty players so
// that both pages are full; the rules for single rows also from records made up here.
#include "profile/tov_hub_leaderboard_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"
#include "profile/avatar_object.h"
#include "profile/tov_hub_alert_layer.h"
#include "profile/tov_hub_player_setting_layer.h"
#include "service/tov_hub_service.h"
#include "tests/support/drawn_pictures.h"
#include "tests/support/recording_service_listener.h"
#include "tests/support/service_screen_fixture.h"

namespace stackvale::test {
namespace {

// Rank numbers from the fourth place down are expected in this colour; the first three places show
// a picture instead.
const engine::Color4B kOrange(255, 113, 34, 255);
const engine::Color4B kPanelColour(255, 236, 202, 255);
const std::string kGui = "tov_service/gui/";

/// Counts the answers that reach the layer's own listener and keeps the last one.
class CountingListener : public TovHubServiceListener {
  public:
    // Takes over the listener it is given and deletes it in the destructor, so the layer's own
    // listener lives as long as this wrapper does. The log is held by reference and has to outlive
    // the answers that come in.
    CountingListener(TovHubServiceListener* layers, ListenerLog& log)
        : layers_(layers), log_(log) {}
    ~CountingListener() override { delete layers_; }
    void tovhRequestGameLeaderboardRecordsCallBack(bool success,
                                                   std::vector<GamePlayerRecord> records) override {
        ++log_.leaderboardCalls;
        log_.lastSuccess = success;
        // The copy has to be taken before the records are moved on in the next step; after the
        // move their contents can no longer be relied on.
        log_.records = records;
        layers_->tovhRequestGameLeaderboardRecordsCallBack(success, std::move(records));
    }

  private:
    TovHubServiceListener* layers_;
    ListenerLog& log_;
};

// Makes a record whose value falls as its rank number rises, so rank 1 gets 999 and rank 12 gets
// 988. The avatar keeps its default parts unless the caller changes them.
GamePlayerRecord entry(int rank, bool isMine, const std::string& country,
                       const std::string& nickName = "Someone") {
    GamePlayerRecord record;
    record.rank = rank;
    record.isMine = isMine;
    record.country = country;
    record.nickName = nickName;
    record.value = 1000 - rank;
    return record;
}

// Shared helpers for opening the layer and reading its rows. Closing is counted in closes_, so a
// test can tell one call from two; a test that closes several layers has to set it back to 0
// itself.
class TovHubLeaderboardLayerTest : public ServiceScreenTest {
  protected:
    /// Opens the layer on the scene as the main menu does.
    TovHubLeaderboardLayer* open() {
        TovHubLeaderboardLayer* layer = TovHubLeaderboardLayer::create();
        scene_->addChild(layer, 12);
        layer->setOnCloseCallBack([this] { ++closes_; });
        return layer;
    }
    /// Opens the layer and waits for its first list.
    TovHubLeaderboardLayer* openAndLoad() {
        TovHubLeaderboardLayer* layer = open();
        // A plain expectation, because the fatal kind cannot be used in a function that returns a
        // value. On a timeout the test is marked as failed but still gets the layer back.
        EXPECT_TRUE(waitFor([layer] { return !layer->loadingIndicator->isVisible(); }));
        return layer;
    }
    /// The rows on the list now, in order.
    std::vector<engine::Node*> rowsOf(TovHubLeaderboardLayer* layer) {
        std::vector<engine::Node*> rows;
        // The number of rows found so far is also the number in the next name: after
        // leaderboardRow0 and leaderboardRow1 it asks for leaderboardRow2. The search ends at the
        // first name that is missing, so rows behind a gap would not be counted.
        while (engine::Node* row =
                   layer->list->getChildByName("leaderboardRow" + std::to_string(rows.size()))) {
            rows.push_back(row);
        }
        return rows;
    }
    /// The editor's popup is built and showing (it is built once its pictures are decoded).
    bool editorShown() const {
        engine::Node* popup = find(TovHubPlayerSettingLayer::kPopupName);
        return popup != nullptr && popup->isVisible();
    }
    static engine::Label* labelUnder(engine::Node* node, const std::string& name) {
        // Null both when nothing has that name and when the node found is not a label, so a test
        // that is not sure of the label has to check before reading it.
        return dynamic_cast<engine::Label*>(findUnder(node, name));
    }

    int closes_ = 0;
};

TEST_F(TovHubLeaderboardLayerTest, WhatTheOpaquePanelHidesIsNotDrawn) {
    engine::Sprite* under = engine::Sprite::create("tov_service/orvane_studio_logo_color.png");
    ASSERT_NE(under, nullptr);
    scene_->addChild(under, 1);
    const engine::Texture2D* picture = under->getTexture();
    engine::Director* director = engine::Director::getInstance();
    // Drawn once without the layer first: this shows that the picture does reach the queue, so the
    // count of 0 later on can be put down to the panel.
    EXPECT_EQ(quadsShowing(director->renderRunningScene(), picture), 1u);
    open();
    const engine::RenderQueue& queue = director->renderRunningScene();
    EXPECT_EQ(quadsShowing(queue, picture), 0u) << "under the leaderboard";
    ASSERT_FALSE(queue.vertices().empty());
    // The first vertex in the queue belongs to what is drawn first. If it has the panel's colour,
    // nothing beneath the panel was queued ahead of it.
    EXPECT_EQ(queue.vertices().front().color, kPanelColour) << "the panel comes first";
}

// The panel is as wide as the screen or as nine sixteenths of its height, whichever is less. At
// 320 x 480 the height gives 270, which is less than 320; at 360 x 800 it gives 450, so the width
// of 360 stands. The unit is a tenth of that without its fraction: 281.25 gives 28, not 28.125.
TEST_F(TovHubLeaderboardLayerTest, TheUnitIsATenthOfThePanelWhoseWidthKeepsNineBySixteen) {
    const struct {
        engine::Size visible;
        float panelWidth, u;
    } cases[] = {{{320.f, 480.f}, 270.f, 27.f},
                 {{320.f, 640.f}, 320.f, 32.f},
                 {{360.f, 800.f}, 360.f, 36.f},
                 {{500.f, 500.f}, 281.25f, 28.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visible.width << " x " << c.visible.height);
        showScene(c.visible);
        TovHubLeaderboardLayer* layer = open();
        EXPECT_FLOAT_EQ(layer->layout().servicePanelWidth, c.panelWidth);
        EXPECT_FLOAT_EQ(layer->layout().serviceUnit, c.u);
        const float u = c.u;
        // The list leaves half a unit free across and 5.6 units down. At 320 x 480 with a unit of
        // 27 that makes 306.5 by 328.8, and the tabs stand at 480 - 108 = 372.
        EXPECT_EQ(layer->list->getContentSize(),
                  engine::Size(c.visible.width - 0.5f * u, c.visible.height - 5.6f * u));
        EXPECT_FLOAT_EQ(layer->leftTab->getPositionY(), c.visible.height - 4.f * u);
        // This round does not wait for its answer, so the listener is taken out before the next
        // round puts up a new scene and opens another layer.
        TovHubService::GetInstance()->removeListener();
    }
}

TEST_F(TovHubLeaderboardLayerTest, AFullPageShowsTheOwnEntryThenTwentyFiveRowsWithMedalsOnTop) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    const float u = layer->layout().serviceUnit;
    ASSERT_NE(find("ownEntry"), nullptr);
    EXPECT_EQ(pictureOf(find("ownEntry")), kGui + "self_record_cell_2.png");
    EXPECT_EQ(textOf(find("ownEntryRank")), "NO RANK") << "a new player holds no place yet";
    EXPECT_EQ(textOf(find("ownEntryValue")), "0");
    EXPECT_FALSE(textOf(find("ownEntryNickName")).empty());

    // The coloured panel and header bar leave what stands on them its own colours.
    for (const char* name : {"leaderboardTitle", "bestScoreTab", "leaderboardList", "ownEntry"}) {
        EXPECT_EQ(find(name)->getDisplayedColor(), engine::Color3B::white()) << name;
        EXPECT_EQ(find(name)->getDisplayedOpacity(), 255) << name;
    }
    const std::vector<engine::Node*> rows = rowsOf(layer);
    ASSERT_EQ(rows.size(), 25u);
    // Twenty-five rows of 2.2 units and four units on top for the own entry make 59 units of
    // content. Positions are measured from the bottom, so the places below are all taken off this
    // height.
    const float height = 2.2f * u * 25.f + 4.f * u;
    EXPECT_FLOAT_EQ(layer->list->getInnerContainerSize().height, height);
    EXPECT_FLOAT_EQ(find("ownEntry")->getPositionY(), height - 2.f * u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The first row stands 5.3 units below the top and each further one 2.2 lower, which puts
        // the twenty-fifth at 58.1 of the 59 units. The layer may add these up in another order,
        // so a small rounding difference is allowed.
        EXPECT_NEAR(rows[i]->getPositionY(), height - 5.3f * u - 2.2f * u * i, 1e-3);
        EXPECT_EQ(pictureOf(rows[i]), kGui + "leaderboard_cell.png");
        EXPECT_NE(findUnder(rows[i], "flag"), nullptr) << "every seeded country has its flag";
        EXPECT_FALSE(labelUnder(rows[i], "nickName")->getString().empty());
        // A row has either a medal picture or a number and not both, so the node that should be
        // missing is checked as well. The index starts at 0, hence i + 1 for the place.
        if (i < 3) {
            EXPECT_EQ(pictureOf(findUnder(rows[i], "rankPicture")),
                      kGui + "rank_" + std::to_string(i + 1) + ".png");
            EXPECT_EQ(findUnder(rows[i], "rankLabel"), nullptr);
        } else {
            EXPECT_EQ(findUnder(rows[i], "rankPicture"), nullptr);
            ASSERT_NE(labelUnder(rows[i], "rankLabel"), nullptr);
            EXPECT_EQ(labelUnder(rows[i], "rankLabel")->getString(), std::to_string(i + 1));
            EXPECT_EQ(labelUnder(rows[i], "rankLabel")->getTextColor(), kOrange);
        }
    }
    // Players may hold equal values, so the first row need not be strictly better than the last.
    EXPECT_GE(std::stoi(labelUnder(rows[0], "value")->getString()),
              std::stoi(labelUnder(rows[24], "value")->getString()));
}

TEST_F(TovHubLeaderboardLayerTest, EveryAvatarOnTheListIsDrawnFromOneAtlasAndGoesWithTheLayer) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    const std::vector<engine::Node*> rows = rowsOf(layer);
    ASSERT_FALSE(rows.empty());
    std::string onePiece;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        auto* avatar = dynamic_cast<engine::Sprite*>(findUnder(rows[i], "avatar"));
        ASSERT_NE(avatar, nullptr);
        // Taken anew for each row, so the pieces of an avatar are compared with the main picture
        // of that same avatar.
        const engine::Texture2D* atlas = avatar->getTexture()->getAtlas();
        ASSERT_NE(atlas, nullptr);
        // Copied as a string because the texture itself is to go away with the layer. The path is
        // also the key under which the cache is asked below; after the loop it is the one from the
        // last row.
        onePiece = avatar->getTexture()->getPath();
        for (engine::Node* part : avatar->getChildren()) {
            const auto* piece = dynamic_cast<engine::Sprite*>(part);
            // Children that are not sprites, or are sprites without a picture, have no atlas to
            // compare and are passed over.
            if (piece != nullptr && piece->getTexture() != nullptr) {
                EXPECT_EQ(piece->getTexture()->getAtlas(), atlas) << piece->getTexture()->getPath();
            }
        }
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The picture has to be in the cache before the layer goes, or its absence afterwards would
    // prove nothing.
    ASSERT_NE(cache->getTextureForKey(onePiece), nullptr);
    layer->removeFromParentAndCleanup(true);
    EXPECT_EQ(cache->getTextureForKey(onePiece), nullptr) << "the avatars' pictures go with it";
}

TEST_F(TovHubLeaderboardLayerTest, EachTabSwitchAsksOnceAndTheListShowsTheLastAnswer) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    TovHubService* service = TovHubService::GetInstance();
    ListenerLog log;
    // The listener in place is read first and handed to the wrapper, which from here on owns it
    // and passes the leaderboard answers on. The layer therefore works as before while the answers
    // are counted.
    service->setListener(new CountingListener(service->getListener(), log));

    ASSERT_TRUE(tap("bestScoreTab"));  // the tab on show: nothing to ask
    ASSERT_TRUE(tap("populationTab"));
    // The tab on show is the one that cannot be pressed: index 1 goes with the right tab disabled
    // and the left one enabled.
    EXPECT_EQ(layer->selectedIndex, 1);
    EXPECT_FALSE(layer->rightTab->isEnabled());
    EXPECT_TRUE(layer->leftTab->isEnabled());
    EXPECT_TRUE(layer->loadingIndicator->isVisible());
    ASSERT_TRUE(waitFor([&] { return log.leaderboardCalls == 1; }));
    // Two switches with no wait between them, so the second request is made before the first has
    // been answered. With the switch above that makes three requests in all.
    ASSERT_TRUE(tap("bestScoreTab"));
    ASSERT_TRUE(tap("populationTab"));
    ASSERT_TRUE(waitFor([&] { return log.leaderboardCalls == 3; }));
    // The result is not needed: the wait ends early if a fourth answer comes and otherwise lets
    // 0.3 seconds pass. Those frames also give the rows of the last answer time to be built.
    waitFor([&] { return log.leaderboardCalls > 3; }, 0.3);
    EXPECT_EQ(log.leaderboardCalls, 3) << "one request per switch";

    const std::vector<engine::Node*> rows = rowsOf(layer);
    // The first record is the player's own entry and makes no row, so row i is compared with
    // record i + 1. The log keeps just the last answer, so rows left over from an earlier one
    // would show up as a difference.
    ASSERT_EQ(rows.size(), log.records.size() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(labelUnder(rows[i], "value")->getString(),
                  std::to_string(log.records[i + 1].value));
        EXPECT_EQ(labelUnder(rows[i], "nickName")->getString(), log.records[i + 1].nickName);
    }
}

// Feeds the layer records made up by hand, so that cell, medal and flag can be told apart from the
// row's position. The fifth row, for example, has rank 1001 and must show that number, not 5.
TEST_F(TovHubLeaderboardLayerTest, RowsTakeTheirCellRankAndFlagFromTheirRecord) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    // The own entry keeps its picture whatever it says of itself.
    layer->loadLeaderboardRecordsDone(
        true, {entry(7, false, "US", "Me"), entry(1, false, "JP"), entry(2, true, "us"),
               entry(3, false, ""), entry(4, false, "ZZ"), entry(1001, true, "../flags/US"),
               entry(12, false, "USA")});
    // The rows follow over the next frames, once their pictures are decoded.
    ASSERT_TRUE(waitFor([layer] { return !layer->loadingIndicator->isVisible(); }));
    EXPECT_EQ(pictureOf(find("ownEntry")), kGui + "self_record_cell_2.png");
    EXPECT_EQ(textOf(find("ownEntryRank")), "#7");
    EXPECT_EQ(textOf(find("ownEntryNickName")), "Me");
    // One line for each record after the own entry. A null medal means that the number in rank is
    // shown, and a null flag means that the row has no flag node at all. The code "../flags/US"
    // would lead to a real picture if it were simply put into the path, so it must be turned down
    // for its form.
    const struct {
        const char* cell;
        const char* medal;  // or the number shown
        const char* rank;
        const char* flag;
    } expected[] = {
        {"leaderboard_cell.png", "rank_1.png", nullptr, "tov_service/flags/JP.png"},
        {"leaderboard_cell_mine.png", "rank_2.png", nullptr, nullptr},
        {"leaderboard_cell.png", "rank_3.png", nullptr, nullptr},
        {"leaderboard_cell.png", nullptr, "4", nullptr},
        {"leaderboard_cell_mine.png", nullptr, "1001", nullptr},
        {"leaderboard_cell.png", nullptr, "12", nullptr},
    };
    const std::vector<engine::Node*> rows = rowsOf(layer);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictureOf(rows[i]), kGui + expected[i].cell);
        if (expected[i].medal != nullptr) {
            EXPECT_EQ(pictureOf(findUnder(rows[i], "rankPicture")), kGui + expected[i].medal);
            EXPECT_EQ(findUnder(rows[i], "rankLabel"), nullptr);
        } else {
            EXPECT_EQ(textOf(findUnder(rows[i], "rankLabel")), expected[i].rank);
        }
        engine::Node* flag = findUnder(rows[i], "flag");
        if (expected[i].flag != nullptr) {
            EXPECT_EQ(pictureOf(flag), expected[i].flag);
        } else {
            EXPECT_EQ(flag, nullptr);
        }
    }
}

// Follows one answer frame by frame, then sends a second one before the first is finished. The two
// use different nicknames, so a row shows which answer it came from.
TEST_F(TovHubLeaderboardLayerTest, ALongAnswerIsBuiltAFewRowsAFrameAndANewAnswerReplacesIt) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    // The own entry comes first, followed by the given number of rows. Hair and clothes change
    // from row to row and wrap round at the number of pieces there are, so the parts stay in range
    // while many different pictures have to be decoded.
    const auto answer = [](int rows, const std::string& name) {
        std::vector<GamePlayerRecord> records{entry(30, true, "US", "Me")};
        for (int i = 1; i <= rows; ++i) {
            GamePlayerRecord record = entry(i, false, i % 2 == 0 ? "FR" : "JP", name);
            record.avatar.hair.part = i % kAvatarHairPieces;
            record.avatar.clothes.part = i % kAvatarClothesPieces;
            records.push_back(record);
        }
        return records;
    };
    layer->loadLeaderboardRecordsDone(true, answer(24, "first"));
    EXPECT_NE(find("ownEntry"), nullptr) << "the player's own entry shows at once";
    EXPECT_TRUE(layer->loadingIndicator->isVisible());
    // Rows arrive once their pictures are decoded, then over several frames, never the whole
    // list in one.
    ASSERT_TRUE(waitFor([&] { return !rowsOf(layer).empty(); }));
    std::size_t shown = rowsOf(layer).size();
    // At most four rows may come in one frame. Four at first and four in each of the three frames
    // below make 16 at the most, so some of the 24 must still be missing when the second answer is
    // given.
    EXPECT_LE(shown, 4u);
    for (int frame = 0; frame < 3; ++frame) {
        runFrames(1);
        const std::size_t now = rowsOf(layer).size();
        // Building must also go on: a frame that adds no row fails here, just as one that adds
        // more than four does.
        EXPECT_GT(now, shown);
        EXPECT_LE(now - shown, 4u);
        shown = now;
    }
    EXPECT_LT(shown, 24u);
    // A new answer (the other tab) while rows are still coming: only its rows are shown.
    layer->loadLeaderboardRecordsDone(true, answer(5, "second"));
    ASSERT_TRUE(waitFor([layer] { return !layer->loadingIndicator->isVisible(); }));
    // The indicator is already hidden by now. The extra frames give rows of the first answer a
    // chance to turn up, if any were still waiting to be built.
    runFrames(10);
    const std::vector<engine::Node*> rows = rowsOf(layer);
    ASSERT_EQ(rows.size(), 5u);
    for (engine::Node* row : rows) {
        EXPECT_EQ(labelUnder(row, "nickName")->getString(), "second");
    }
}

TEST_F(TovHubLeaderboardLayerTest, TheOwnAvatarJoinsItsEntryOnceDecodedOffTheOpeningFrame) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Once with the own entry alone and once with two rows after it, since the own avatar has to
    // arrive whether or not there are rows to build.
    for (int rows : {0, 2}) {
        SCOPED_TRACE(rows);
        // The empty answer clears the list first, so no entry is left there when the avatar
        // pictures are dropped from the cache. Without both steps the avatar could be taken from
        // what is already decoded.
        layer->loadLeaderboardRecordsDone(true, {});
        cache->removeTexturesUnder(kAvatarPictureRoot);
        std::vector<GamePlayerRecord> records{entry(9, true, "US", "Me")};
        records.front().avatar.hair.part = 3;
        for (int i = 1; i <= rows; ++i) {
            records.push_back(entry(i, false, "FR"));
        }
        // Counted after the cache has been cleared and compared as soon as the call returns, with
        // no frame in between. A picture decoded within the call itself would raise the number.
        const std::size_t cached = cache->getTextureCount();
        layer->loadLeaderboardRecordsDone(true, records);
        EXPECT_EQ(cache->getTextureCount(), cached) << "nothing decoded on the main thread";
        ASSERT_NE(find("ownEntry"), nullptr);
        // The entry is there without its avatar, which is added in a later frame; code that looks
        // for it right after a load has to expect null.
        EXPECT_EQ(findUnder(find("ownEntry"), "avatar"), nullptr);
        ASSERT_TRUE(waitFor([this] { return findUnder(find("ownEntry"), "avatar") != nullptr; }));
        const AvatarPictures pictures = avatarPicturesOf(records.front().avatar);
        EXPECT_NE(cache->getTextureForKey(pictures.hair), nullptr);
    }
}

TEST_F(TovHubLeaderboardLayerTest, AShortAnswerShowsOnlyWhatItHolds) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    const float u = layer->layout().serviceUnit;
    // An answer with just the own entry and one with nothing in it. The record with rank 0 still
    // makes an entry, while the empty answer must take away the entry shown before.
    const struct {
        std::vector<GamePlayerRecord> records;
        bool ownEntry;
    } cases[] = {{{entry(0, true, "US")}, true}, {{}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records.size());
        // Switched on by hand, as the first load has already hidden it. Otherwise the check below
        // would pass even if the layer never touched it.
        layer->loadingIndicator->setVisible(true);
        layer->loadLeaderboardRecordsDone(true, c.records);
        EXPECT_TRUE(rowsOf(layer).empty());
        EXPECT_FALSE(layer->loadingIndicator->isVisible());
        // Four units of content: the container is no shorter than the list, and the entry
        // stands at its top.
        const float shown = layer->list->getContentSize().height;
        EXPECT_FLOAT_EQ(layer->list->getInnerContainerSize().height, std::max(4.f * u, shown));
        engine::Node* own = find("ownEntry");
        ASSERT_EQ(own != nullptr, c.ownEntry);
        if (own != nullptr) {
            // The entry stands two units below the top of the container. That top is the same as
            // the top of the list as long as the list is at least four units high.
            EXPECT_FLOAT_EQ(own->getPositionY() + 2.f * u, shown);
        }
    }
}

// Both conditions are tried apart: "ZZ" has the right form but no picture, while "./" has two
// characters that are not capitals. The last code is U and an accented capital E, two letters to
// the eye but three bytes in UTF-8. A code that is turned down gives an empty path.
TEST_F(TovHubLeaderboardLayerTest, AFlagNeedsTwoCapitalsAndAPicture) {
    const struct {
        const char* country;
        const char* picture;
    } cases[] = {{"US", "tov_service/flags/US.png"},
                 {"TR", "tov_service/flags/TR.png"},
                 {"ZZ", ""},
                 {"us", ""},
                 {"U", ""},
                 {"USA", ""},
                 {"", ""},
                 {"./", ""},
                 {"U\xC3\x89", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(flagPictureOf(c.country), c.picture) << '"' << c.country << '"';
    }
}

// Opens the editor from the button on the layer and from the one on the own entry, and closes it
// with and without saving. The rounds share one layer and one log, so the counts run on from round
// to round.
TEST_F(TovHubLeaderboardLayerTest, BothWaysToTheEditorReloadTheListOnceAfterASave) {
    ASSERT_TRUE(confirmPlayer());
    TovHubLeaderboardLayer* layer = openAndLoad();
    TovHubService* service = TovHubService::GetInstance();
    ListenerLog log;
    service->setListener(new CountingListener(service->getListener(), log));
    const struct {
        const char* button;
        bool save;
        const char* nickName;
    } cases[] = {{"leaderboardAvatarButton", false, "Unsaved"},
                 {"ownEntryEditButton", true, "Renamed"},
                 {"leaderboardAvatarButton", true, "Again"}};
    int reloads = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tap(c.button));
        // The editor was added by the tap just now, so it is the last of the layer's children.
        auto* editor = dynamic_cast<TovHubPlayerSettingLayer*>(layer->getChildren().back());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitFor([&] { return editorShown(); }));
        auto* field = dynamic_cast<engine::TextField*>(
            findUnder(editor, TovHubPlayerSettingLayer::kNickNameFieldName));
        ASSERT_NE(field, nullptr);
        field->setString(c.nickName);
        if (c.save) {
            ASSERT_TRUE(tap(TovHubPlayerSettingLayer::kSaveButtonName));
            ASSERT_TRUE(waitFor([editor] { return editor->isSaved(); }));
            // The close button is tapped next, so the popup has to be on show again after the
            // save.
            ASSERT_TRUE(waitFor([&] { return editorShown(); }));
            ++reloads;
        }
        // The save of this round is already in reloads although its request must not have gone out
        // yet, hence the one taken off. In the second round reloads is 1 and no answer may have
        // been counted; in the third it is 2 and one may.
        EXPECT_EQ(log.leaderboardCalls, reloads - (c.save ? 1 : 0)) << "no reload while open";
        ASSERT_TRUE(tap(TovHubPlayerSettingLayer::kCloseButtonName));
        EXPECT_EQ(find(TovHubPlayerSettingLayer::kPopupName), nullptr);
        // Checked straight after the tap, without a frame in between: closing the editor after a
        // save must start the reload at once.
        EXPECT_EQ(layer->loadingIndicator->isVisible(), c.save) << "reloading only after a save";
        ASSERT_TRUE(waitFor([&] { return log.leaderboardCalls == reloads; }, 2.0));
        EXPECT_EQ(log.leaderboardCalls, reloads);
        // The list has to be complete before the next round taps its button, and before the name
        // is read at the end.
        ASSERT_TRUE(waitFor([layer] { return !layer->loadingIndicator->isVisible(); }));
    }
    EXPECT_EQ(textOf(find("ownEntryNickName")), "Again") << "the list shows the saved name";
}

TEST_F(TovHubLeaderboardLayerTest, AFailedLoadAlertsAndClosingTheAlertClosesTheLayer) {
    // A second service, started just to get settings of its own and then stopped. The fixture's
    // service keeps running, as the second case needs one that does answer.
    PlayerServiceFixture stopped;
    ASSERT_TRUE(stopped.started()) << stopped.error();
    stopped.stop();  // cleanly or not, nothing answers there any more
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"service not there", [&] { TovHubService::GetInstance()->configure(stopped.settings()); }},
        {"service answering errors: it does not know this player",
         [] {
             engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
             // Puts an id and the confirmed mark straight into the store, without registering. The
             // player then counts as confirmed here while the running service has no such id.
             store->setIntegerForKey("TOVHUB_GAME_ID_KEY", 987654);
             store->setBoolForKey("TOVHUB_CONFIRM_KEY", true);
             TovHubService::GetInstance()->getServiceStatus();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        closes_ = 0;
        c.prepare();
        TovHubLeaderboardLayer* layer = open();
        ASSERT_TRUE(waitFor([this] { return find(TovHubAlertLayer::kTitleName) != nullptr; }, 15));
        EXPECT_EQ(textOf(find(TovHubAlertLayer::kTitleName)), "NETWORK ERROR");
        EXPECT_EQ(textOf(find(TovHubAlertLayer::kMessageName)),
                  "Cannot connect to server, please try again later");
        // A failed load leaves the indicator turning beneath the alert, so a hidden indicator
        // means that a list was shown and not merely that an answer came.
        EXPECT_TRUE(layer->loadingIndicator->isVisible());
        EXPECT_EQ(find(TovHubAlertLayer::kTitleName)->getParent()->getParent()->getParent(), layer)
            << "the alert stands on the leaderboard";

        ASSERT_TRUE(tap(TovHubAlertLayer::kCloseButtonName));
        // The alert is a child of the leaderboard, so closing it must take both off the scene,
        // call the close callback once and leave the service without a listener. The layer pointer
        // must not be used from here on.
        EXPECT_EQ(find("leaderboardLayer"), nullptr);
        EXPECT_EQ(find(TovHubAlertLayer::kTitleName), nullptr);
        EXPECT_EQ(closes_, 1);
        EXPECT_EQ(TovHubService::GetInstance()->getListener(), nullptr);
        // Back to the running service, which the next case needs: with the stopped one it would
        // fail for the same reason as the first.
        TovHubService::GetInstance()->configure(service_->settings());
    }
}

// Leaves the layer in two ways while its request is still under way: through its own back button,
// and by replacing the scene, where the layer gets no call to close from the test.
TEST_F(TovHubLeaderboardLayerTest, AnAnswerAfterTheLayerHasGoneGoesNowhereNearIt) {
    ASSERT_TRUE(confirmPlayer());
    const struct {
        const char* how;
        std::function<void(TovHubLeaderboardLayer*)> leave;
    } cases[] = {
        {"closed by its back button", [](TovHubLeaderboardLayer* layer) { layer->goBackScene(); }},
        {"taken away with its scene",
         [this](TovHubLeaderboardLayer*) { showScene(engine::Size(320.f, 480.f)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TovHubLeaderboardLayer* layer = open();  // its request is on its way
        // The layer may be freed from here on, so the test looks it up by name afterwards and no
        // longer uses the pointer.
        c.leave(layer);
        // Whoever listens next hears the late answer; the layer never does. Answers arrive
        // only in frames, so listening before the next frame cannot miss it.
        ListenerLog log;
        TovHubServiceListener* next = new RecordingListener(log);
        TovHubService::GetInstance()->setListener(next);
        runFrames(2);  // the layer is freed
        EXPECT_EQ(find("leaderboardLayer"), nullptr);
        EXPECT_EQ(TovHubService::GetInstance()->getListener(), next)
            << "the layer took away a listener that was not its own";
        // The answer may already have come while the scene was being replaced; if it comes
        // now, it reaches the listener in place, once.
        waitFor([&] { return log.leaderboardCalls == 1; }, 2.0);
        EXPECT_LE(log.leaderboardCalls, 1);
        TovHubService::GetInstance()->removeListener();
    }
}

}  // namespace
}  // namespace stackvale::test
