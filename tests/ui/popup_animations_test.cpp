/*
 * Checks the scale animations that open and shut popup panels, and the placing of the layer
 * beneath them. Each animation runs on a simulated clock and is sampled at the end of each of its
 * steps, with the done callback counted along the way. The layer is checked with a frame whose
 * visible area does not start at zero.
 */
#include "ui/popup_animations.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/game_scene_test.h"

namespace {

using engine::Vec2;

class PopupAnimationsTest : public stackvale::test::GameSceneTest {};

/// A scale the panel must show at a moment after its animation started.
struct ScaleAt {
    double time;
    float scale;
};

TEST_F(PopupAnimationsTest, PanelsReachEachStepsScaleAtItsEndAndCallDoneOnceWhenThrough) {
    struct Case {
        const char* name;
        // A plain function pointer, so the named animations and the lambda, which captures
        // nothing, fit the same table.
        void (*start)(engine::Node*, std::function<void()>);
        float startScale;
        std::vector<ScaleAt> expected;
    };
    const Case cases[] = {
        {"pop-in", runPopIn, 3.f, {{0.0, 0.1f}, {0.3, 1.3f}, {0.4, 0.8f}, {0.45, 1.f}}},
        {"shrink", runShrink, 1.f, {{0.1, 0.8f}, {0.2, 1.3f}, {0.5, 0.1f}}},
        {"other timings",
         [](engine::Node* panel, std::function<void()> done) {
             runScaleSteps(panel, {{1.2f, 0.2f}, {0.9f, 0.2f}, {1.f, 0.1f}}, done);
         },
         1.f,
         {{0.2, 1.2f}, {0.4, 0.9f}, {0.5, 1.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* panel = engine::Node::create();
        panel->setScale(c.startScale);  // the pop-in starts small whatever the panel was
        scene_->addChild(panel);
        int doneCalls = 0;
        const double started = driver_.getElapsed();
        c.start(panel, [&doneCalls] { ++doneCalls; });
        for (const ScaleAt& at : c.expected) {
            // Checked before each advance, so done may not come before the last step has begun.
            EXPECT_EQ(doneCalls, 0);
            // Times in the table count from the start, so only the remainder is advanced. The
            // pop-in's entry at 0.0 advances by nothing, which means its small scale must be set
            // by the call itself and not by the first frame.
            driver_.advance(at.time - (driver_.getElapsed() - started));
            EXPECT_NEAR(panel->getScale(), at.scale, 1e-3f) << "at " << at.time << " s";
        }
        driver_.step();  // the end may fall a rounding error into the next frame
        EXPECT_EQ(doneCalls, 1);
        // Leaves time for a wrongly repeated call to show.
        driver_.advance(0.5);
        EXPECT_EQ(doneCalls, 1);
        panel->removeFromParent();
    }
}

TEST_F(PopupAnimationsTest, ThePopupLayerCoversTheVisibleAreaAtTheGivenDepth) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    director->setFrameSize({1200.f, 1920.f});  // wider than the design: top and bottom are cut
    // With an origin of zero, the position check below would also pass for a layer that ignored
    // it.
    ASSERT_GT(director->getVisibleOrigin().y, 0.f);

    PopupLayer* layer = openPopupLayer(scene_);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene_);
    EXPECT_EQ(layer->getLocalZOrder(), 20);
    EXPECT_EQ(layer->getPosition(), director->getVisibleOrigin());
    EXPECT_EQ(layer->getContentSize(), director->getVisibleSize());
    EXPECT_EQ(openPopupLayer(scene_, 10)->getLocalZOrder(), 10);  // the menu's theme popup
    // The director is shared by all tests, so the old frame size is put back.
    director->setFrameSize(frame);
}

}  // namespace
