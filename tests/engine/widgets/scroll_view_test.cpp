/*
 * Drives a scroll view with simulated fingers and checks where its inner container comes to rest.
 * Each test gets its view from makeView, which places it in the fixture's running scene, then acts
 * on it through driver_ or the view's own calls and reads the result back, usually as a position
 * from axis. With these sizes a vertical container moves between -600 (top showing) and 0 (bottom
 * showing), a horizontal one between 0 (left showing) and -700. Inertia, bounce and timed
 * scrolling advance with the frames, so runFrames has to come before a final position is read.
 */
#include "engine/widgets/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace {

using engine::ScrollView;
using engine::Vec2;

// A 200 × 300 view at (100, 100) over a 900-point-long container.
class ScrollViewTest : public stackvale::test::WidgetTest {
  protected:
    ScrollView* makeView(ScrollView::Direction direction, bool bounce) {
        ScrollView* view = ScrollView::create();
        view->setDirection(direction);
        view->setContentSize({200.f, 300.f});
        // The container is longer than the view along the scroll axis alone, which leaves 900 -
        // 300 = 600 points of travel vertically and 900 - 200 = 700 horizontally.
        view->setInnerContainerSize(direction == ScrollView::Direction::Vertical
                                        ? engine::Size(200.f, 900.f)
                                        : engine::Size(900.f, 300.f));
        view->setBounceEnabled(bounce);
        view->setPosition(100.f, 100.f);
        scene_->addChild(view);
        return view;
    }
    // Reduces the container's position to the one coordinate that scrolls, so the same
    // expectations serve both directions.
    static float axis(const ScrollView* view) {
        const Vec2 p = view->getInnerContainerPosition();
        return view->getDirection() == ScrollView::Direction::Vertical ? p.y : p.x;
    }
    static Vec2 along(const ScrollView* view, float amount) {
        return view->getDirection() == ScrollView::Direction::Vertical ? Vec2(0.f, amount)
                                                                       : Vec2(amount, 0.f);
    }
    // The middle of the view in world coordinates: 100 + 200 / 2 and 100 + 300 / 2.
    const Vec2 centre_{200.f, 250.f};
};

TEST_F(ScrollViewTest, StartsAtTheTopOrLeftAndClampsWithoutBounce) {
    for (auto direction : {ScrollView::Direction::Vertical, ScrollView::Direction::Horizontal}) {
        const bool vertical = direction == ScrollView::Direction::Vertical;
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        ScrollView* view = makeView(direction, false);
        // Vertical content shows its top first (lowest position); horizontal its left (0).
        const float start = vertical ? -600.f : 0.f;
        const float otherEnd = vertical ? 0.f : 200.f - 900.f;
        EXPECT_FLOAT_EQ(axis(view), start);
        // Pulling past the first end does nothing.
        const float pastStart = vertical ? -120.f : 120.f;
        // The signs differ because a vertical container starts at its lowest position and a
        // horizontal one at its highest: 120 points further would mean -720 or 120 if nothing
        // clamped them.
        driver_.drag(centre_, centre_ + along(view, pastStart), 10);
        runFrames(60);
        EXPECT_FLOAT_EQ(axis(view), start);
        // A long pull the other way stops at the other end, inertia included.
        driver_.drag(centre_, centre_ + along(view, -pastStart * 8.f), 4);
        // The finger went 960 points in 4 steps, more than the 600 or 700 of travel, so the
        // leftover speed also has to be stopped at the end.
        runFrames(120);
        EXPECT_FLOAT_EQ(axis(view), otherEnd);
        // The next round puts its view in the same place; this one must be gone or both would lie
        // under the finger.
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, BouncesBackFromPastTheEnd) {
    ScrollView* view = makeView(ScrollView::Direction::Vertical, true);
    const int finger = driver_.touchDown(centre_);
    // Ten moves of 12 points add up to 120 downwards, and the finger stays down so that the
    // stretched position can be read.
    for (int i = 1; i <= 10; ++i) driver_.touchMove(finger, centre_ - Vec2(0.f, 12.f * i));
    EXPECT_LT(axis(view), -620.f);          // stretched past the top while held
    EXPECT_GT(axis(view), -600.f - 120.f);  // but less than the finger travelled
    driver_.touchUp(finger, centre_ - Vec2(0.f, 120.f));
    // The bounce back is animated; the exact -600 is expected only after these frames.
    runFrames(90);
    EXPECT_FLOAT_EQ(axis(view), -600.f);
}

TEST_F(ScrollViewTest, KeepsGoingAfterAFlickAndSettles) {
    ScrollView* view = makeView(ScrollView::Direction::Vertical, false);
    driver_.drag(centre_, centre_ + Vec2(0.f, 100.f), 5);  // 20 points a frame
    // Read before any further frame runs, so whatever is gained afterwards comes from inertia and
    // not from the finger.
    const float released = axis(view);
    runFrames(10);
    const float coasting = axis(view);
    // The margin is one frame of the drag, so a single late step would not pass for coasting.
    EXPECT_GT(coasting, released + 20.f);
    runFrames(180);
    const float settled = axis(view);
    runFrames(10);
    // Exact equality after ten more frames shows that the motion has ended and is not merely slow.
    EXPECT_FLOAT_EQ(axis(view), settled);
    // Staying below 0 shows that the view slowed down by itself and was not halted by the bottom
    // end.
    EXPECT_LT(settled, 0.f);
}

TEST_F(ScrollViewTest, TakesNewTouchesWhenShownAgainAfterLeavingMidDrag) {
    // Held by a RefPtr because the view is without a parent for a while and is used again
    // afterwards.
    engine::RefPtr<ScrollView> view = makeView(ScrollView::Direction::Vertical, false);
    const int finger = driver_.touchDown(centre_);
    driver_.touchMove(finger, centre_ + Vec2(0.f, 50.f));
    view->removeFromParentAndCleanup(false);  // taken off to be shown again later
    // The finger lifts while the view is off the scene. A view that still took itself for held
    // would not follow the next drag.
    driver_.touchUp(finger, centre_ + Vec2(0.f, 50.f));
    scene_->addChild(view.get());
    const float before = axis(view.get());
    driver_.drag(centre_, centre_ + Vec2(0.f, 100.f), 10);
    // Half of the finger's 100 points is enough to prove scrolling without fixing the exact
    // distance.
    EXPECT_GT(axis(view.get()), before + 50.f);
}

TEST_F(ScrollViewTest, StillScrollsAfterAButtonInsideIsTakenAwayWhileHeld) {
    ScrollView* view = makeView(ScrollView::Direction::Vertical, false);
    engine::Button* row = engine::Button::create(
        stackvale::test::cacheSolidPicture("test/row", 180, 60, {0, 0, 255, 255}));
    row->setPosition(100.f, 850.f);
    view->addChild(row);
    // With the container at -600 the row's middle is at 850 - 600 = 250 inside the view, which is
    // (200, 350) in the world and thus on screen.
    const Vec2 onRow = row->convertToWorldSpaceAR(Vec2::zero());
    const int finger = driver_.touchDown(onRow);
    // The pointer is not used after this line, since the row may no longer exist.
    row->removeFromParentAndCleanup(true);  // the list is rebuilt under the finger
    driver_.touchUp(finger, onRow);

    const float before = axis(view);
    driver_.drag(centre_, centre_ + Vec2(0.f, 100.f), 10);
    EXPECT_GT(axis(view), before + 50.f);
}

TEST_F(ScrollViewTest, ScrollsToTopInTheGivenTime) {
    ScrollView* view = makeView(ScrollView::Direction::Vertical, false);
    // Without animation the position changes within the call, so it is checked with no frame in
    // between.
    view->scrollToBottom(0.f, false);
    EXPECT_FLOAT_EQ(axis(view), 0.f);
    view->scrollToTop(0.5f, true);
    // 15 frames are a quarter of a second, half of the given time.
    runFrames(15);
    EXPECT_LT(axis(view), -300.f);  // eased: more than half the way in half the time
    EXPECT_GT(axis(view), -600.f);
    // 31 frames in all, one more than the 30 that make half a second, so rounding of the frame
    // times cannot leave the last step undone.
    runFrames(16);
    EXPECT_FLOAT_EQ(axis(view), -600.f);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, ButtonsInsideGetTapsButDragsScroll) {
    ScrollView* view = makeView(ScrollView::Direction::Vertical, false);
    int presses = 0;
    engine::Button* visible = engine::Button::create(
        stackvale::test::cacheSolidPicture("test/row", 180, 60, {0, 0, 255, 255}));
    visible->setPosition(100.f, 850.f);  // near the top of the container: on screen at first
    visible->addTouchEndedCallback([&](engine::Button*) { ++presses; });
    view->addChild(visible);
    // Uses the picture cached under this name a few lines above, so the visible button has to be
    // made first.
    engine::Button* hidden = engine::Button::create("test/row");
    // At -600 the container puts this 500 points below the view's lower edge, at world height
    // -400.
    hidden->setPosition(100.f, 100.f);  // near the bottom: scrolled out of the view
    // Adds 100 so that a press reaching this button cannot be mistaken for a second press of the
    // visible one.
    hidden->addTouchEndedCallback([&](engine::Button*) { presses += 100; });
    view->addChild(hidden);
    // Children added to the view end up in its inner container, which is what makes them move with
    // the scrolling.
    EXPECT_EQ(visible->getParent(), view->getInnerContainer());

    const Vec2 onVisible = visible->convertToWorldSpaceAR(Vec2::zero());
    driver_.tap(onVisible);
    EXPECT_EQ(presses, 1);
    // The hidden button lies below the view on screen; a tap there reaches nothing of it.
    driver_.tap(hidden->convertToWorldSpaceAR(Vec2::zero()));
    EXPECT_EQ(presses, 1);

    // Starts on the button, so the button and the view both have a claim to this finger; the view
    // must win.
    driver_.drag(onVisible, onVisible + Vec2(0.f, 100.f), 10);
    EXPECT_EQ(presses, 1);  // a drag is not a tap
    EXPECT_GT(axis(view), -600.f + 50.f);
}

TEST_F(ScrollViewTest, ClipsItsContentToItsBounds) {
    ScrollView* view = makeView(ScrollView::Direction::Vertical, false);
    view->setBackGroundColor({255, 195, 0});
    engine::Button* row = engine::Button::create(
        stackvale::test::cacheSolidPicture("test/row", 180, 60, {0, 0, 255, 255}));
    view->addChild(row);
    const engine::RenderQueue& queue = engine::Director::getInstance()->renderRunningScene();
    // With no commands the loop below would pass without having checked anything.
    ASSERT_FALSE(queue.commands().empty());
    for (const engine::DrawCommand& command : queue.commands()) {
        // The index is used to look into clips() next, so a negative one has to end the test here.
        ASSERT_GE(command.clipIndex, 0);
        EXPECT_EQ(queue.clips()[static_cast<std::size_t>(command.clipIndex)],
                  engine::Rect(100.f, 100.f, 200.f, 300.f));
    }
}

}  // namespace
