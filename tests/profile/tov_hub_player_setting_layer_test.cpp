// The profile editor against the player service on loopback: what it loads, how each tab, piece
// and colour changes the avatar, what SAVE stores, every failure's alert, and answers that come
// after the editor has gone.
#include "profile/tov_hub_player_setting_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/utf8.h"
#include "profile/avatar_object.h"
#include "profile/tov_hub_alert_layer.h"
#include "service/tov_hub_service.h"
#include "tests/support/service_screen_fixture.h"

namespace stackvale::test {
namespace {

// Expected picture paths are built on this prefix, such as hair/5.png for a tinted part or
// eye/4_3.png for an eye, whose colour is part of the file name.
const std::string kAvatarRoot = "tov_service/avatar/256/";

/// An avatar whose every part and colour differs, so a number written to the wrong part shows.
Avatar knownAvatar() {
    // The first number of a pair picks the piece and the second the colour, so hair {5, 2} must
    // open with piece_5 and color_2 as the chosen buttons.
    Avatar a;
    a.hair = {5, 2};
    a.body = {3, 6};
    a.brow = {1, 1};
    a.eye = {4, 5};
    a.mouth = {7, 4};
    a.clothes = {11, 3};
    a.background = {2, 7};
    a.frame = {6, 0};
    return a;
}

// Puts the editor into a live scene with a confirmed player. gtest builds a fresh fixture for each
// test, so saveReports_ starts at zero every time. Tests find nodes by name, tap them through the
// driver and then compare the editor's state, the drawn pictures and what the service holds.
class TovHubPlayerSettingLayerTest : public ServiceScreenTest {
  protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs its steps
        // without a confirmed player.
        ASSERT_TRUE(confirmPlayer());
    }

    /// Stores a profile at the service as if saved earlier.
    bool storeProfile(const Avatar& avatar, const std::string& nickName) {
        // Two flags, because a refusal is an answer too: it ends the wait at once and returns
        // false. The wait stays to the left of &&, since `stored` means nothing until the answer
        // is in.
        bool done = false;
        bool stored = false;
        TovHubService::GetInstance()->requestUpdatePlayer(avatar, nickName,
                                                          [&](bool ok, PlayerUpdateResponseModel) {
                                                              stored = ok;
                                                              done = true;
                                                          });
        return waitFor([&] { return done; }) && stored;
    }
    /// The profile the service holds now.
    PlayerDetailModel storedProfile() {
        // EXPECT rather than ASSERT in here, because gtest's fatal checks only work in functions
        // that return void. If no answer comes in time, the test fails and the caller gets a
        // default model.
        bool done = false;
        PlayerDetailModel detail;
        TovHubService::GetInstance()->requestPlayerDetail([&](bool ok, PlayerDetailModel model) {
            EXPECT_TRUE(ok);
            detail = std::move(model);
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return detail;
    }

    /// Opens the editor as the leaderboard does and waits until the profile is on show.
    TovHubPlayerSettingLayer* openEditor() {
        // The profile arrives over the network, so the tabs and pieces can only be tapped after
        // this wait.
        TovHubPlayerSettingLayer* editor = open();
        EXPECT_TRUE(waitFor([this] { return popupShown(); }));
        return editor;
    }
    // Returns without waiting, for tests that look at the loading state or expect the load to
    // fail. The scene keeps the editor alive, so a test that examines it after it has closed must
    // hold it in a RefPtr of its own.
    TovHubPlayerSettingLayer* open() {
        TovHubPlayerSettingLayer* editor = TovHubPlayerSettingLayer::create();
        editor->setPosition(0.f, 0.f);
        scene_->addChild(editor);
        editor->setOnSave([this] { ++saveReports_; });
        return editor;
    }
    // A missing popup counts as not shown, so this can be polled before the popup exists and after
    // the editor has closed.
    bool popupShown() const {
        engine::Node* popup = find(TovHubPlayerSettingLayer::kPopupName);
        return popup != nullptr && popup->isVisible();
    }
    // A missing indicator counts as idle, so a wait for the end of work also ends when the editor
    // is gone.
    bool busy() const {
        engine::Node* loading = find(TovHubPlayerSettingLayer::kLoadingIndicatorName);
        return loading != nullptr && loading->isVisible();
    }
    /// Taps SAVE and waits for its answer.
    void saveAndWait() {
        // This relies on the indicator being up as soon as the tap returns. If it appeared some
        // frames later, the wait below would end before the request had been answered.
        ASSERT_TRUE(tap(TovHubPlayerSettingLayer::kSaveButtonName));
        ASSERT_TRUE(waitFor([this] { return !busy(); }, 15.0));
    }

    /// Drags the strip or list a node sits in until the whole node is in view, as a player
    /// scrolls to it; false when there is no such node or it never comes into view.
    bool reveal(const std::string& name) {
        // Looking the node up first lets a misspelt or absent name fail here, rather than after
        // several useless drags.
        engine::Node* node = find(name);
        if (node == nullptr) {
            return false;
        }
        // Walks up to the nearest scroll view around the node. A node outside any scroll view
        // needs no dragging and counts as revealed at once.
        engine::ScrollView* view = nullptr;
        for (engine::Node* up = node->getParent(); up != nullptr && view == nullptr;
             up = up->getParent()) {
            view = dynamic_cast<engine::ScrollView*>(up);
        }
        if (view == nullptr) {
            return true;
        }
        // The node and the view have different parents, so their corners are compared in world
        // coordinates. The view itself stays put while its content moves, so its corners are
        // worked out only once.
        const engine::Size viewSize = view->getContentSize();
        const engine::Vec2 viewLow = view->convertToWorldSpace({0.f, 0.f});
        const engine::Vec2 viewCentre =
            view->convertToWorldSpace({viewSize.width / 2.f, viewSize.height / 2.f});
        // The node is measured anew on each round, because inertia and spring-back can leave it
        // somewhere other than where the drag aimed. Six rounds bound the loop if it never fits.
        for (int attempt = 0; attempt < 6; ++attempt) {
            const engine::Rect box = node->getBoundingBox();
            const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
            const engine::Vec2 high = node->getParent()->convertToWorldSpace(
                {box.origin.x + box.size.width, box.origin.y + box.size.height});
            // Half a unit of slack on each side keeps rounding from rejecting a node that sits
            // exactly on the edge. The whole box must fit, so that a tap on the node cannot land
            // outside the view.
            const bool inside = low.x >= viewLow.x - 0.5f && low.y >= viewLow.y - 0.5f &&
                                high.x <= viewLow.x + viewSize.width + 0.5f &&
                                high.y <= viewLow.y + viewSize.height + 0.5f;
            if (inside) {
                return true;
            }
            // The drag carries the node's centre to the centre of the view. With a view centre of
            // (160, 30) and a node from (300, 10) to (340, 50), whose centre is (320, 30), the
            // finger moves by (-160, 0). A node near an end of the strip springs back short of the
            // centre, which is enough if it is inside.
            engine::Vec2 by = viewCentre - (low + high) * 0.5f;
            if (view->getDirection() == engine::ScrollView::Direction::Vertical) {
                by.x = 0.f;
            } else {
                by.y = 0.f;
            }
            // Starting at the centre of the view makes sure the touch begins inside it, wherever
            // the node is.
            driver_.drag(viewCentre, viewCentre + by, 30);
            driver_.advance(1.5);  // inertia and spring-back settle
        }
        return false;
    }
    /// Scrolls the node into view and taps it.
    bool tapInView(const std::string& name) { return reveal(name) && tap(name); }
    // Gives the buttons in child order, which the tests use as the piece number. Call it again
    // after a change of tab or colour instead of keeping the old list, so a check does not depend
    // on whether the old buttons are still in use.
    std::vector<engine::Button*> pieces(TovHubPlayerSettingLayer* editor) const {
        std::vector<engine::Button*> buttons;
        auto* list = dynamic_cast<engine::ScrollView*>(findUnder(editor, "pieceList"));
        for (engine::Node* child : list->getInnerContainer()->getChildren()) {
            buttons.push_back(dynamic_cast<engine::Button*>(child));
        }
        return buttons;
    }
    // A piece holds more than one picture: the first child is the body, and the one with this tag
    // is the part being chosen.
    static std::string piecePicture(engine::Button* piece) {
        return pictureOf(piece->getChildByTag(TovHubPlayerSettingLayer::kPiecePictureTag));
    }
    /// The names of the disabled buttons among `nodes`.
    static std::vector<std::string> disabledAmong(const std::vector<engine::Node*>& nodes) {
        // The chosen button is the disabled one, so this list is how the tests read a selection.
        // Comparing it with exactly one name also proves that the button chosen before was enabled
        // again.
        std::vector<std::string> names;
        for (engine::Node* node : nodes) {
            if (auto* b = dynamic_cast<engine::Button*>(node); b != nullptr && !b->isEnabled()) {
                names.push_back(b->getName());
            }
        }
        return names;
    }
    // A scroll view keeps its content in an inner container, so the buttons are that container's
    // children and not the view's own. A plain container is read directly.
    std::vector<std::string> disabledUnder(const std::string& containerName) const {
        engine::Node* container = find(containerName);
        if (auto* view = dynamic_cast<engine::ScrollView*>(container)) {
            container = view->getInnerContainer();
        }
        return disabledAmong(container->getChildren());
    }
    /// The alert on show now, or none.
    TovHubAlertLayer* alert() const {
        // The box is a child of the alert layer, so its parent is the alert. Without a box the
        // cast receives null and returns null.
        return dynamic_cast<TovHubAlertLayer*>(find(TovHubAlertLayer::kBoxName) != nullptr
                                                   ? find(TovHubAlertLayer::kBoxName)->getParent()
                                                   : nullptr);
    }

    // Counts calls of the editor's save callback, which is expected when the editor closes and not
    // when the save is answered.
    int saveReports_ = 0;
};

// Checks both what the loaded profile selects and where the grid lies. Hair has 16 pieces, so
// three columns give five full rows and a sixth with a single piece.
TEST_F(TovHubPlayerSettingLayerTest, OpensOnTheHairTabWithSixteenPiecesInSixRowsOfThree) {
    ASSERT_TRUE(storeProfile(knownAvatar(), "Ada"));
    TovHubPlayerSettingLayer* editor = open();
    // This has to come before any frame runs, while the answer cannot have been handled yet.
    EXPECT_TRUE(busy()) << "the indicator turns while the profile loads";
    EXPECT_FALSE(popupShown());
    ASSERT_TRUE(waitFor([this] { return popupShown(); }));
    EXPECT_FALSE(busy());
    const float u = editor->layout().serviceUnit;

    EXPECT_EQ(editor->getSelectedTab(), 2100);
    EXPECT_EQ(editor->getPieceCount(), 16);
    EXPECT_TRUE(find("colorBar")->isVisible());
    EXPECT_EQ(disabledUnder("tabStrip"), std::vector<std::string>{"tab_hair"});
    EXPECT_EQ(disabledUnder("pieceList"), std::vector<std::string>{"piece_5"});
    EXPECT_EQ(disabledUnder("colorBar"), std::vector<std::string>{"color_2"});

    auto* list = dynamic_cast<engine::ScrollView*>(find("pieceList"));
    // The sum is 15 u, which is six rows of 2.5 u each.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 1.5f * u + 13.5f * u);
    const std::vector<engine::Button*> grid = pieces(editor);
    ASSERT_EQ(grid.size(), 16u);
    const float left = grid[0]->getPositionX();
    const float top = grid[0]->getPositionY();
    // Index 7 is column 1 of row 2, so it lies 2.5 u right of the first piece and 5 u below it. A
    // piece 2.25 u wide leaves a gap of 0.25 u to its neighbour.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // Piece tags count up from the number of the selected tab, so the last hair piece carries
        // 2115.
        EXPECT_EQ(grid[i]->getTag(), 2100 + i);
        EXPECT_FLOAT_EQ(grid[i]->getPositionX(), left + 2.5f * u * static_cast<float>(i % 3));
        EXPECT_FLOAT_EQ(grid[i]->getPositionY(), top - 2.5f * u * static_cast<float>(i / 3));
        EXPECT_FLOAT_EQ(grid[i]->getContentSize().width * grid[i]->getScale(), 2.25f * u);
        EXPECT_EQ(piecePicture(grid[i]), kAvatarRoot + "hair/" + std::to_string(i) + ".png");
        // A picture's scaled width is in its button's own units, so it is compared with the
        // button's content width before the button's scale is applied.
        for (engine::Node* picture : grid[i]->getChildren()) {
            EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScale(),
                            0.9f * grid[i]->getContentSize().width)
                << "body and hair fit inside the piece frame";
        }
        EXPECT_EQ(grid[i]->getChildByTag(TovHubPlayerSettingLayer::kPiecePictureTag)->getColor(),
                  avatarColors[2]);
    }
    // Three columns of 2.5 u take 7.5 u. With the middle one centred at 4 u, the first is centred
    // at 1.5 u.
    EXPECT_FLOAT_EQ(left, 1.5f * u) << "three columns centred in the 8 u list";
    // The first row is centred 1.25 u below the top, at 13.75 u. Five rows down is 12.5 u less,
    // which leaves 1.25 u, half a row above the bottom.
    EXPECT_FLOAT_EQ(grid[15]->getPositionY(), 1.25f * u) << "the sixth row is the last";

    auto* field = dynamic_cast<engine::TextField*>(find("nickNameField"));
    EXPECT_EQ(field->getString(), "Ada");
    EXPECT_EQ(textOf(find("idLabel")),
              "ID: " + std::to_string(TovHubService::GetInstance()->playerId));
    EXPECT_EQ(editor->getEditedAvatar(), knownAvatar());
    EXPECT_EQ(pictureOf(editor->getPreview()->getHairSprite()), kAvatarRoot + "hair/5.png");
}

// The marks beside the strip must follow its scroll position: at the first tab only the right one
// shows, at the last tab only the left one.
TEST_F(TovHubPlayerSettingLayerTest, EachEndOfTheTabStripWithMoreTabsBeyondItSaysSo) {
    ASSERT_TRUE(storeProfile(knownAvatar(), "Ada"));
    open();
    ASSERT_TRUE(waitFor([this] { return popupShown(); }));
    auto* strip = dynamic_cast<engine::ScrollView*>(find("tabStrip"));
    ASSERT_NE(strip, nullptr);
    // Pointers to the two scroll methods let one loop body check both ends.
    const struct {
        const char* at;
        void (engine::ScrollView::*scroll)(float, bool);
        bool left, right;
    } ends[] = {{"first tab", &engine::ScrollView::scrollToLeft, false, true},
                {"last tab", &engine::ScrollView::scrollToRight, true, false}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.at);
        (strip->*end.scroll)(0.f, false);
        // Gives the marks frames in which to react to the new position before they are read.
        runFrames(2);
        EXPECT_EQ(find(TovHubPlayerSettingLayer::kMoreTabsLeftName)->isVisible(), end.left);
        EXPECT_EQ(find(TovHubPlayerSettingLayer::kMoreTabsRightName)->isVisible(), end.right);
    }
}

// Bodies have no colour to choose, but the loaded colour number must survive a change of body and
// be saved with it.
TEST_F(TovHubPlayerSettingLayerTest, TheBodyTabHidesTheColourBarAndKeepsTheBodyColour) {
    ASSERT_TRUE(storeProfile(knownAvatar(), "Ada"));
    TovHubPlayerSettingLayer* editor = openEditor();
    ASSERT_TRUE(tapInView("tab_body"));
    EXPECT_FALSE(find("colorBar")->isVisible());
    EXPECT_EQ(disabledUnder("tabStrip"), std::vector<std::string>{"tab_body"});
    const std::vector<engine::Button*> grid = pieces(editor);
    ASSERT_EQ(grid.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // On this tab the body picture is itself the piece, so the first child is the one to
        // check.
        EXPECT_EQ(pictureOf(grid[i]->getChildren().front()),
                  kAvatarRoot + "body/" + std::to_string(i) + ".png");
    }
    EXPECT_EQ(disabledUnder("pieceList"), std::vector<std::string>{"piece_3"});

    ASSERT_TRUE(tapInView("piece_6"));
    // The first 6 is the tapped piece and the second is the colour loaded with body {3, 6}.
    EXPECT_EQ(editor->getEditedAvatar().body, (AvatarPiece{6, 6}));
    EXPECT_EQ(disabledUnder("pieceList"), std::vector<std::string>{"piece_6"});
    EXPECT_EQ(pictureOf(editor->getPreview()->getMainSprite()), kAvatarRoot + "body/6.png");

    // Other tabs draw their pieces on the body chosen now.
    ASSERT_TRUE(tapInView("tab_mouth"));
    EXPECT_EQ(pictureOf(pieces(editor)[0]->getChildren().front()), kAvatarRoot + "body/6.png");
}

// A colour acts in two ways: hair is one picture that gets tinted, while each eye colour has a
// picture of its own. The test goes from one kind to the other in the same editor, so a colour
// carried over between tabs would show.
TEST_F(TovHubPlayerSettingLayerTest, ColoursTintHairAndBrowAndSwapEveryEyePicture) {
    ASSERT_TRUE(storeProfile(knownAvatar(), "Ada"));
    TovHubPlayerSettingLayer* editor = openEditor();

    ASSERT_TRUE(tap("color_4"));
    EXPECT_EQ(editor->getEditedAvatar().hair, (AvatarPiece{5, 4}));
    // Every piece on offer takes the new colour, not just the chosen one, and so does the preview.
    for (engine::Button* piece : pieces(editor)) {
        EXPECT_EQ(piece->getChildByTag(TovHubPlayerSettingLayer::kPiecePictureTag)->getColor(),
                  avatarColors[4]);
    }
    EXPECT_EQ(editor->getPreview()->getHairSprite()->getColor(), avatarColors[4]);
    EXPECT_EQ(disabledUnder("colorBar"), std::vector<std::string>{"color_4"});

    ASSERT_TRUE(tapInView("tab_eye"));
    EXPECT_EQ(disabledUnder("colorBar"), std::vector<std::string>{"color_5"})
        << "each tab starts on its part's own colour";
    ASSERT_TRUE(tap("color_3"));
    // The list is fetched after the colour tap, so it holds what is on show now.
    const std::vector<engine::Button*> grid = pieces(editor);
    ASSERT_EQ(grid.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(piecePicture(grid[i]), kAvatarRoot + "eye/" + std::to_string(i) + "_3.png");
    }
    // The tap changes only the second number of the loaded eye {4, 5}, so the preview must show
    // 4_3.png.
    EXPECT_EQ(editor->getEditedAvatar().eye, (AvatarPiece{4, 3}));
    EXPECT_EQ(pictureOf(editor->getPreview()->getEyeSprite()), kAvatarRoot + "eye/4_3.png");
    EXPECT_EQ(editor->getEditedAvatar().hair, (AvatarPiece{5, 4})) << "the hair keeps its colour";
}

// These tabs hide the colour bar, so the colour written with a new piece can only be the one
// loaded for the part: 4 for the mouth and 3 for the clothes.
TEST_F(TovHubPlayerSettingLayerTest, MouthAndClothesPiecesWriteTheColourLoadedForThatPart) {
    const struct {
        const char* tab;
        // A pointer to the member lets the same loop check a different part of the avatar in each
        // row.
        AvatarPiece Avatar::*part;
        AvatarPiece expected;
    } cases[] = {{"tab_mouth", &Avatar::mouth, {2, 4}}, {"tab_clothes", &Avatar::clothes, {16, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(storeProfile(knownAvatar(), "Ada"));
        TovHubPlayerSettingLayer* editor = openEditor();
        ASSERT_TRUE(tap("color_7"));  // the hair's colour, which must not leak into the part
        ASSERT_TRUE(tapInView(c.tab));
        EXPECT_FALSE(find("colorBar")->isVisible());
        ASSERT_TRUE(tapInView("piece_" + std::to_string(c.expected.part)));
        EXPECT_EQ(editor->getEditedAvatar().*c.part, c.expected);
        // Takes this round's editor off the scene, so that lookups by name in the next round
        // cannot find its nodes.
        editor->goBackToParent();
    }
}

// Edits two parts, one colour and the nickname, then reads the profile back from the service. A
// number lost on the way out or stored under another part would make the avatars differ.
TEST_F(TovHubPlayerSettingLayerTest, SaveStoresTheEditedAvatarAndNicknameAndKeepsTheEditorOpen) {
    ASSERT_TRUE(storeProfile(knownAvatar(), "Ada"));
    TovHubPlayerSettingLayer* editor = openEditor();
    ASSERT_TRUE(tapInView("piece_9"));
    ASSERT_TRUE(tap("color_6"));
    ASSERT_TRUE(tapInView("tab_brow"));
    ASSERT_TRUE(tapInView("piece_2"));
    ASSERT_TRUE(tap("editNickNameButton"));
    // One backspace turns "Ada" into "Ad", and the typed letters make it "Adlin".
    driver_.pressBackspace();
    driver_.type("lin");
    // Tapped directly instead of through saveAndWait, because the state between the tap and the
    // answer is checked too.
    ASSERT_TRUE(tap("saveButton"));
    EXPECT_TRUE(busy()) << "the popup gives way to the indicator while saving";
    EXPECT_FALSE(popupShown());
    ASSERT_TRUE(waitFor([this] { return !busy(); }, 15.0));
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(editor->isSaved());
    EXPECT_EQ(editor->getParent(), scene_);
    EXPECT_EQ(alert(), nullptr);

    Avatar expected = knownAvatar();
    expected.hair = {9, 6};
    // The brow colour was never touched, so the loaded 1 is stored with the new piece 2.
    expected.brow = {2, 1};
    const PlayerDetailModel stored = storedProfile();
    EXPECT_EQ(stored.avatar, expected);
    EXPECT_EQ(stored.nickName, "Adlin");
}

TEST_F(TovHubPlayerSettingLayerTest, ClosingReportsASaveOnlyWhenOneSucceeded) {
    // A service that has started and then stopped leaves settings that are complete but lead to
    // nothing that answers, so each request made with them fails.
    PlayerServiceFixture stopped;
    ASSERT_TRUE(stopped.started()) << stopped.error();
    stopped.stop();
    auto useService = [](const ServiceSettings& settings) {
        TovHubService::GetInstance()->configure(settings);
    };
    // Points the client at the stopped service for one save, dismisses the alert and switches
    // back, so that the next request succeeds again. The alert has to be closed before the
    // editor's own buttons are used.
    auto failedSave = [&] {
        useService(stopped.settings());
        saveAndWait();
        ASSERT_NE(alert(), nullptr);
        ASSERT_TRUE(tap(TovHubAlertLayer::kCloseButtonName));
        useService(service_->settings());
    };

    // Closed with no save at all, then after a failed save only.
    openEditor();
    ASSERT_TRUE(tap("closeButton"));
    EXPECT_EQ(find("settingPopup"), nullptr);
    openEditor();
    failedSave();
    ASSERT_TRUE(tap("closeButton"));
    // One check covers both editors closed so far, since the counter is shared by all editors that
    // open() makes.
    EXPECT_EQ(saveReports_, 0);

    // A failed save, then a successful one: one report, on closing.
    TovHubPlayerSettingLayer* editor = openEditor();
    failedSave();
    EXPECT_FALSE(editor->isSaved());
    saveAndWait();
    EXPECT_TRUE(editor->isSaved());
    EXPECT_EQ(saveReports_, 0) << "the report waits for the editor to close";
    ASSERT_TRUE(tap("closeButton"));
    // Two saves were tried in this editor, but closing it reports exactly once.
    EXPECT_EQ(saveReports_, 1);
    EXPECT_EQ(find("settingPopup"), nullptr);
}

// The load must work and only the save fail, so the settings are swapped after the editor has
// opened and a piece has been chosen.
TEST_F(TovHubPlayerSettingLayerTest, AFailedSaveAlertsOnTheParentAndKeepsTheEdits) {
    PlayerServiceFixture stopped;
    ASSERT_TRUE(stopped.started()) << stopped.error();
    TovHubPlayerSettingLayer* editor = openEditor();
    ASSERT_TRUE(tapInView("piece_12"));
    stopped.stop();
    TovHubService::GetInstance()->configure(stopped.settings());
    saveAndWait();

    TovHubAlertLayer* shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), scene_) << "on the editor's parent, not on the editor";
    EXPECT_EQ(textOf(findUnder(shown, TovHubAlertLayer::kTitleName)), "NETWORK ERROR");
    EXPECT_EQ(textOf(findUnder(shown, TovHubAlertLayer::kMessageName)),
              "An error has occurred, please try again later.");
    EXPECT_TRUE(popupShown());
    // The choice made before the failure is still there, so the player can try to save again
    // without redoing it.
    EXPECT_EQ(editor->getEditedAvatar().hair.part, 12);

    ASSERT_TRUE(tap(TovHubAlertLayer::kCloseButtonName));
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(editor->getParent(), scene_) << "closing this alert leaves the editor open";
}

TEST_F(TovHubPlayerSettingLayerTest, AFailedLoadAlertsAndItsCloseClosesTheEditorToo) {
    PlayerServiceFixture stopped;
    ASSERT_TRUE(stopped.started()) << stopped.error();
    stopped.stop();
    // Set before the editor is made, because opening it is what sends the request for the profile.
    TovHubService::GetInstance()->configure(stopped.settings());
    // Keeps the editor alive after it leaves the scene, so that its parent can still be asked for
    // below.
    engine::RefPtr<TovHubPlayerSettingLayer> editor(open());
    ASSERT_TRUE(waitFor([this] { return alert() != nullptr; }, 15.0));

    TovHubAlertLayer* shown = alert();
    // Here the alert hangs on the editor itself, unlike after a failed save. Closing it takes the
    // editor away as well, since there is no profile to edit.
    EXPECT_EQ(shown->getParent(), editor.get());
    EXPECT_EQ(textOf(findUnder(shown, TovHubAlertLayer::kTitleName)), "NETWORK ERROR");
    EXPECT_EQ(textOf(findUnder(shown, TovHubAlertLayer::kMessageName)),
              "Cannot connect to server, please try again later");
    ASSERT_TRUE(tap(TovHubAlertLayer::kCloseButtonName));
    EXPECT_EQ(editor->getParent(), nullptr);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(saveReports_, 0);
}

// The limit counts code points and not bytes: thirteen of these emoji take 52 bytes and are all
// kept, while the fourteenth letter of "Constantinople" is dropped.
TEST_F(TovHubPlayerSettingLayerTest, NicknamesStopAtThirteenCharactersWhateverTheirBytes) {
    const struct {
        const char* name;
        std::string typed;
        bool pasted;  // all at once rather than key by key
        std::string kept;
    } cases[] = {
        {"plain", "Constantinople", false, "Constantinopl"},
        {"accented", "ÉléonoreÀÇÜÑØÅ", false, "ÉléonoreÀÇÜÑØ"},
        {"emoji", "🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗", false,
         "🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗🏗"},
        {"mixed, pasted", "Zoë🙂 de la Tour", true, "Zoë🙂 de la To"},
    };
    TovHubPlayerSettingLayer* editor = openEditor();
    auto* field = dynamic_cast<engine::TextField*>(find("nickNameField"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tap("editNickNameButton"));
        // Empties the field through the keyboard, which removes the name loaded at first and then
        // what the previous case left.
        while (!field->getString().empty()) {
            driver_.pressBackspace();
        }
        std::string rest = c.typed;
        if (c.pasted) {
            driver_.type(rest);
            rest.clear();
        }
        // Feeds one whole character per key press. É is two bytes long, so substr takes both;
        // cutting at single bytes would type broken UTF-8.
        while (!rest.empty()) {
            const std::size_t length = engine::utf8::codePointLength(rest, 0);
            driver_.type(rest.substr(0, length));
            rest.erase(0, length);
        }
        EXPECT_EQ(field->getString(), c.kept);
        EXPECT_EQ(engine::utf8::codePointCount(field->getString()), 13u);
    }
    // The service takes the last one as it is and gives it back whole.
    saveAndWait();
    EXPECT_TRUE(editor->isSaved());
    EXPECT_EQ(storedProfile().nickName, "Zoë🙂 de la To");
}

// Numbers out of range fall back to 0 and not to the nearest valid one, so clothes 40 becomes 0.
// Piece and colour are judged separately: body {-1, 3} keeps its 3, and eye {2, -4} keeps its 2.
TEST_F(TovHubPlayerSettingLayerTest, NumbersNothingCanDrawAreBroughtIntoRangeBeforeTheyCanBeSaved) {
    TovHubPlayerSettingLayer* editor = openEditor();
    PlayerDetailModel model;
    model.nickName = "Odd";
    model.avatar = knownAvatar();
    // Both numbers are just past the end: hair pieces run from 0 to 15 and colours from 0 to 7.
    model.avatar.hair = {16, 8};
    model.avatar.body = {-1, 3};
    model.avatar.eye = {2, -4};
    model.avatar.clothes = {40, 1};
    model.avatar.background = {9, 12};
    model.avatar.frame = {3, 99};
    // Hands the model straight to the editor as if it were a second answer, replacing the profile
    // that openEditor() loaded.
    editor->onLoadingPlayerDoneCallback(true, model);

    Avatar expected = knownAvatar();
    expected.hair = {0, 0};
    expected.body = {0, 3};
    expected.eye = {2, 0};
    expected.clothes = {0, 1};
    expected.background = {0, 0};
    expected.frame = {3, 0};
    EXPECT_EQ(editor->getEditedAvatar(), expected);
    EXPECT_EQ(disabledUnder("pieceList"), std::vector<std::string>{"piece_0"});
    EXPECT_EQ(pictureOf(editor->getPreview()->getMainSprite()), kAvatarRoot + "body/0.png");

    // The service refuses any avatar it cannot draw, so a stored one proves the ranges.
    saveAndWait();
    EXPECT_TRUE(editor->isSaved());
    EXPECT_EQ(storedProfile().avatar, expected);
}

// Covers two moments, loading and saving, and two ways to go: closed by its own method, or removed
// along with the node that holds it. In each case the answer must neither alert nor count as a
// save.
TEST_F(TovHubPlayerSettingLayerTest, AnswersThatArriveAfterTheEditorHasGoneDoNothing) {
    const struct {
        const char* how;
        bool saving;
        bool closedByItself;
    } cases[] = {{"loading, closed", false, true},
                 {"loading, taken off with its parent", false, false},
                 {"saving, closed", true, true},
                 {"saving, taken off with its parent", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Node* host = engine::Node::create();
        scene_->addChild(host);
        // The test's own reference keeps the editor readable after its removal. Once the count is
        // back to 1, nothing else holds it, which is how the loop knows the answer has been dealt
        // with.
        engine::RefPtr<TovHubPlayerSettingLayer> editor(TovHubPlayerSettingLayer::create());
        host->addChild(editor.get());
        editor->setOnSave([this] { ++saveReports_; });
        // The loading cases go on without running a frame, so their request is still open when the
        // editor leaves. The saving cases need the popup first, to have a button to tap.
        if (c.saving) {
            ASSERT_TRUE(waitFor([this] { return popupShown(); }));
            ASSERT_TRUE(tap("saveButton"));
        }
        if (c.closedByItself) {
            editor->goBackToParent();
        } else {
            host->removeAllChildrenWithCleanup(true);
        }
        // The request holds the editor until its answer has been handled.
        ASSERT_TRUE(waitFor([&] { return editor->getReferenceCount() == 1; }, 15.0));
        EXPECT_EQ(editor->getParent(), nullptr);
        EXPECT_EQ(alert(), nullptr);
        // This holds even if the service did store the profile, because the answer came too late
        // for the editor to record it.
        EXPECT_FALSE(editor->isSaved());
        EXPECT_EQ(saveReports_, 0);
        if (!c.saving) {
            // The preview only comes into being when a profile is shown, so null proves that the
            // late one was ignored.
            EXPECT_EQ(editor->getPreview(), nullptr) << "the late profile was not shown";
        }
        host->removeFromParent();
    }
}

// The editor must swallow touches over the whole screen, on its empty areas as well as on its
// buttons.
TEST_F(TovHubPlayerSettingLayerTest, NothingUnderTheEditorTakesATouch) {
    int pressesBeneath = 0;
    auto* beneath = engine::Button::create("tov_service/gui/btn_green.png");
    // The large button joins the scene before the editor does, so it lies underneath, and each
    // touch that gets through to it is counted.
    beneath->setScale(10.f);
    beneath->setPosition(160.f, 240.f);
    beneath->addTouchEndedCallback([&](engine::Button*) { ++pressesBeneath; });
    scene_->addChild(beneath);
    openEditor();
    driver_.tap({10.f, 10.f});           // on the dimmed border
    driver_.tap({160.f, 470.f});         // above the popup
    ASSERT_TRUE(tapInView("tab_brow"));  // and the editor's own buttons still work
    EXPECT_EQ(pressesBeneath, 0);
    EXPECT_EQ(dynamic_cast<engine::Button*>(find("tab_brow"))->isEnabled(), false);
}

}  // namespace
}  // namespace stackvale::test
