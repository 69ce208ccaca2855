/*
 * Checks how long a popup lives and how the pointer its opener keeps, the slot, follows it.
 * openInto fills the slot, and however the popup goes, its layer must leave the scene and the slot
 * must become null, unless a newer popup has taken the slot over. Closing differs from removing in
 * that the popup stays in its slot until the shrink is over.
 */
#include "ui/popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "tests/support/game_scene_test.h"
#include "ui/popup_layer.h"
#include "ui/popup_panel.h"

namespace {

class PopupTest : public stackvale::test::GameSceneTest {
  protected:
    /// A popup at z 20 with a panel and one button on it, kept in slot_.
    Popup* openWithPanel() {
        Popup* popup = Popup::openInto(slot_, scene_, 20);
        engine::Sprite* panel =
            popup->addPanel("confirm_popup_panel.png", {160.f, 120.f}, {270.f, 480.f});
        button_ = addPanelButton(panel, "btn_confirm_no.png", "noButton", PanelFit::height, 20.f,
                                 {80.f, 20.f}, [] {});
        return popup;
    }
    // Counts the popup layers directly on the scene, so one left behind by a popup that has gone
    // is noticed.
    int layersOnScene() const {
        int count = 0;
        for (engine::Node* child : scene_->getChildren()) {
            count += dynamic_cast<PopupLayer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    Popup* slot_ = nullptr;
    engine::Button* button_ = nullptr;
};

TEST_F(PopupTest, EveryWayAPopupGoesTakesItsLayerAndClearsTheOpenersSlotOnce) {
    struct Case {
        const char* name;
        // Receives both popup and scene because the last case never touches the popup and empties
        // the scene around it.
        void (*takeAway)(Popup* popup, engine::Scene* scene);
    };
    const Case cases[] = {
        {"removed", [](Popup* popup, engine::Scene*) { popup->remove(); }},
        {"layer taken by someone else (the diamond shower)",
         [](Popup* popup, engine::Scene*) {
             // The panel goes first and the layer after it, so the popup has to notice the loss of
             // a layer it did not remove itself.
             popup->removePanel();
             PopupLayer* layer = popup->layer();
             layer->removeAllChildrenWithCleanup(true);
             layer->removeFromParentAndCleanup(true);
         }},
        {"scene emptied as it is left",
         [](Popup*, engine::Scene* scene) { scene->removeAllChildrenWithCleanup(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popup* popup = openWithPanel();
        ASSERT_EQ(slot_, popup);
        ASSERT_EQ(layersOnScene(), 1);
        EXPECT_EQ(popup->layer()->getLocalZOrder(), 20);
        c.takeAway(popup, scene_);
        EXPECT_EQ(slot_, nullptr);
        EXPECT_EQ(layersOnScene(), 0);
        // Runs a frame with the popup gone, before the next case opens another in the same slot.
        driver_.step();
    }
}

TEST_F(PopupTest, ClosingStopsTheButtonsAtOnceAndRemovesThePopupOnceShut) {
    Popup* popup = openWithPanel();
    popup->springOpenFromSmall();
    EXPECT_FLOAT_EQ(popup->panel()->getScale(), 0.1f);
    // Long enough for the spring to settle at full size.
    driver_.advance(0.6);
    EXPECT_FLOAT_EQ(popup->panel()->getScale(), 1.f);

    popup->close();
    // Disabled as soon as closing starts, so a second press during the shrink cannot act again.
    EXPECT_FALSE(button_->isEnabled());
    EXPECT_EQ(slot_, popup);  // still shutting
    driver_.advance(0.5);
    EXPECT_EQ(slot_, nullptr);
    EXPECT_EQ(layersOnScene(), 0);
}

TEST_F(PopupTest, APopupGoneAfterTheSlotMovedOnLeavesTheNewerOneInIt) {
    Popup* older = openWithPanel();
    // Opening into a filled slot overwrites the pointer and leaves the older popup on the scene.
    Popup* newer = openWithPanel();
    ASSERT_EQ(slot_, newer);
    older->remove();
    // A popup clears the slot only while the slot still points to it; otherwise the opener would
    // lose track of the newer one.
    EXPECT_EQ(slot_, newer);
    newer->remove();
    EXPECT_EQ(slot_, nullptr);
}

}  // namespace
