/*
 * Checks when the exclamation marks on two hub buttons show, by running a table of button states
 * through one update call. Without a loaded video both marks are hidden; with one, an enabled
 * button gets its mark and a disabled button keeps whatever it showed before.
 */
#include "stacking/exclamation_marks.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "tests/stacking/reward_scene_fixture.h"

namespace {

using ExclamationMarksTest = stackvale::test::RewardSceneTest;

TEST_F(ExclamationMarksTest, MarksFollowTheVideoAndTheButtonsThatCanBeUsed) {
    struct Case {
        const char* what;
        bool videoLoaded;
        bool freeCoinEnabled, luckyWheelEnabled;
        bool freeCoinMarkBefore, luckyWheelMarkBefore;
        bool freeCoinMark, luckyWheelMark;
    };
    // The third row needs a mark that was shown before: the disabled free-coin button keeps it,
    // whereas the disabled wheel in the second row had none and gains none.
    const Case cases[] = {
        {"video, both ready", true, true, true, false, false, true, true},
        {"video, wheel still counting down", true, true, false, false, false, true, false},
        {"video, a counting-down button keeps its shown mark", true, false, true, true, false, true,
         true},
        {"no video hides both", false, true, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Button* buttons[2] = {engine::Button::create("hub/btn_free_coin.png"),
                                      engine::Button::create("hub/btn_lucky_spin.png")};
        const bool enabled[2] = {c.freeCoinEnabled, c.luckyWheelEnabled};
        const bool before[2] = {c.freeCoinMarkBefore, c.luckyWheelMarkBefore};
        for (int i = 0; i < 2; ++i) {
            auto* mark = engine::Sprite::create("hub/exclamation.png");
            mark->setVisible(before[i]);
            // The mark is looked up by this tag in the checks below.
            buttons[i]->addChild(mark, 1, kExclamationTag);
            buttons[i]->setEnabled(enabled[i]);
            scene_->addChild(buttons[i]);
        }
        updateExclamationByAds(buttons[0], buttons[1], c.videoLoaded);
        EXPECT_EQ(buttons[0]->getChildByTag(kExclamationTag)->isVisible(), c.freeCoinMark);
        EXPECT_EQ(buttons[1]->getChildByTag(kExclamationTag)->isVisible(), c.luckyWheelMark);
        // Clears the scene so that the next row starts with its own pair of buttons.
        scene_->removeAllChildren();
    }
}

}  // namespace
