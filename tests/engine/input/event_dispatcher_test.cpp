/*
 * Feeds fingers and text to the event dispatcher and checks which listeners hear them, in what
 * order and with what positions. The queue calls only store input; the frame run by runFrames then
 * delivers it in the order it was queued. A touch is offered to one-by-one listeners when it
 * begins, and those that return true claim it and get its later events. Listeners made by listen
 * write each call into one shared log, which the tests compare with the expected order.
 */
#include "engine/input/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;

namespace {

class EventDispatcherTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        director->setFrameSize({540.f, 960.f});  // half the design size: 2 points per pixel
        director->setDesignResolutionSize(1080.f, 1920.f);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    // A listener on `node` (or with a fixed priority when node is null) that logs what it hears.
    EventListenerTouchOneByOne* listen(const std::string& name, Node* node, bool claim,
                                       bool swallow, int priority = 0) {
        // The callbacks outlive this call, so they copy name and claim. The listener is returned
        // so that a test can add a cancel handler to it.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        if (node != nullptr) {
            dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        } else {
            dispatcher->addEventListenerWithFixedPriority(listener, priority);
        }
        return listener;
    }

    // Both events are queued before the single frame runs, so the whole tap is delivered within
    // that frame.
    void tapView(const Vec2& viewPoint) {
        dispatcher->queueTouchesBegan({1}, {viewPoint});
        dispatcher->queueTouchesEnded({1}, {viewPoint});
        runFrames(1);
    }

    Node* child(int z) {
        Node* node = Node::create();
        scene->addChild(node, z);
        return node;
    }

    engine::Director* director = engine::Director::getInstance();
    // Must stay below director, which it is initialised from.
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Front is asked first but claims nothing, so the touch goes on to middle, which claims and
// swallows it. The scene and back are never asked, nor are the hidden node and its child, despite
// their high z-order.
TEST_F(EventDispatcherTest, FrontMostAskedFirstAndSwallowingStopsTheRest) {
    Node* back = child(-1);
    Node* middle = child(0);
    Node* front = child(2);
    Node* hidden = child(5);
    hidden->setVisible(false);
    listen("back", back, true, false);
    listen("middle", middle, true, true);
    listen("front", front, false, false);
    listen("hidden", hidden, true, true);
    Node* underHidden = Node::create();  // visible itself, but its parent is not
    hidden->addChild(underHidden);
    listen("underHidden", underHidden, true, true);
    listen("scene", scene, true, false);  // the scene draws after its negative-z child
    tapView({10.f, 10.f});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "middle:began", "middle:ended"}));

    log.clear();
    // The change of order must count for the next touch without registering the listener again.
    // Middle is now asked last, so its swallowing keeps the touch from nobody.
    middle->setLocalZOrder(-2);  // now behind everything, the back node included
    tapView({10.f, 10.f});
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:began", "scene:began", "back:began", "middle:began",
                                        "scene:ended", "back:ended", "middle:ended"}));
}

// Negative priorities come before the listeners on nodes and positive ones after them, with lower
// numbers first on each side.
TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    listen("late", nullptr, true, false, 10);
    listen("node", child(0), true, false);
    listen("early", nullptr, true, false, -1);
    listen("earliest", nullptr, true, false, -7);
    listen("later", nullptr, true, false, 20);
    tapView({0.f, 0.f});
    // Must be an ASSERT: with fewer than five entries, the range built below would run past the
    // end of the log.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"earliest:began", "early:began", "node:began", "late:began",
                                        "later:began"}));
}

TEST_F(EventDispatcherTest, OnlyTheClaimantHearsMovesAndLocationsAreInWorldPoints) {
    Node* button = Node::create();
    button->setContentSize({100.f, 100.f});
    // With the anchor in the middle, the button's lower left corner lies at (250, 1550), so the
    // touch at (300, 1600) is (50, 50) in its own space.
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(300.f, 1600.f);
    scene->addChild(button);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event* event) {
        EXPECT_EQ(event->getCurrentTarget(), button);
        seen.push_back(touch->getLocation());
        seen.push_back(button->convertToNodeSpace(touch->getLocation()));
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        seen.push_back(touch->getDelta());
        seen.push_back(touch->getStartLocation());
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, button);
    listen("unclaimed", nullptr, false, false, 1);

    // View pixel (150, 160) of a 960-pixel-high view is world point (300, 1600).
    dispatcher->queueTouchesBegan({4}, {{150.f, 160.f}});
    // View y grows downwards and world y upwards: (160, 150) becomes (2 * 160, 2 * (960 - 150)) =
    // (320, 1620), which is (20, 20) from the start.
    dispatcher->queueTouchesMoved({4}, {{160.f, 150.f}});
    dispatcher->queueTouchesEnded({4}, {{160.f, 150.f}});
    runFrames(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(300.f, 1600.f));
    EXPECT_EQ(seen[1], Vec2(50.f, 50.f));  // the button's centre
    EXPECT_EQ(seen[2], Vec2(20.f, 20.f));  // right and up
    EXPECT_EQ(seen[3], Vec2(300.f, 1600.f));
    // This listener was offered the touch but returned false, so it hears neither the move nor the
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"unclaimed:began"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, CancelledOrReusedFingersEndForTheirClaimant) {
    auto* listener = listen("button", child(0), true, true);
    listener->onTouchCancelled = [this](Touch*, Event*) { log.push_back("button:cancelled"); };
    dispatcher->queueTouchesBegan({1}, {{5.f, 5.f}});
    dispatcher->queueTouchesCancelled({1}, {{5.f, 5.f}});
    dispatcher->queueTouchesMoved({1}, {{6.f, 5.f}});  // gone: nobody hears of it
    // A finger id that begins again without having ended: the old touch is cancelled first.
    dispatcher->queueTouchesBegan({2}, {{5.f, 5.f}});
    dispatcher->queueTouchesBegan({2}, {{9.f, 9.f}});
    dispatcher->queueTouchesEnded({2}, {{9.f, 9.f}});
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:cancelled", "button:began",
                                             "button:cancelled", "button:began", "button:ended"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, FingersTakenBackUnderANodeEndForNobody) {
    Node* round = child(0);
    Node* button = Node::create();
    round->addChild(button);
    // Builds a cancel handler for each name. The inner function copies the name, because it is
    // called long after this one has returned.
    auto cancelled = [this](const std::string& name) {
        return [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
    };
    listen("button", button, true, false)->onTouchCancelled = cancelled("button");
    listen("round", round, true, false)->onTouchCancelled = cancelled("round");
    listen("beside", child(1), true, false)->onTouchCancelled = cancelled("beside");
    listen("fixed", nullptr, true, false, 1)->onTouchCancelled = cancelled("fixed");
    // No listener swallows, so all four claim the finger, and cancelling under round must pick out
    // just the two claims in its subtree.
    dispatcher->queueTouchesBegan({1}, {{5.f, 5.f}});
    runFrames(1);
    log.clear();
    dispatcher->cancelTouchesClaimedUnder(round);
    // The log is checked without running a frame: the cancel handlers are called at once, the
    // child's before its parent's.
    EXPECT_EQ(log, (std::vector<std::string>{"button:cancelled", "round:cancelled"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 1u);  // still down

    log.clear();
    // The finger still belongs to beside and fixed, which hear it to its end. The two cancelled
    // listeners hear nothing more of it but are asked again for finger 2.
    dispatcher->queueTouchesMoved({1}, {{7.f, 5.f}});
    dispatcher->queueTouchesEnded({1}, {{7.f, 5.f}});
    dispatcher->queueTouchesBegan({2}, {{5.f, 5.f}});  // a new finger is heard as before
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"beside:moved", "fixed:moved", "beside:ended",
                                             "fixed:ended", "beside:began", "button:began",
                                             "round:began", "fixed:began"}));
    dispatcher->cancelTouchesClaimedUnder(nullptr);
}

TEST_F(EventDispatcherTest, ListenersFollowTheirNodesLifeCycle) {
    Node* popup = child(1);
    listen("popup", popup, true, true);
    listen("under", child(0), true, false);
    // Keeps the node alive while it is off the scene and has no parent to hold it.
    popup->retain();
    popup->removeFromParentAndCleanup(false);  // off the scene: paused, not asked
    tapView({0.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));

    log.clear();
    // The listener was only paused, so putting the node back is enough; it is not registered
    // again.
    scene->addChild(popup, 1);  // back on: asked again
    tapView({0.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"popup:began", "popup:ended"}));

    log.clear();
    popup->removeFromParentAndCleanup(true);  // cleaned up: gone for good
    scene->addChild(popup, 1);
    // Released only after addChild, when the scene holds the node.
    popup->release();
    tapView({0.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));
}

TEST_F(EventDispatcherTest, HandlersMayRemoveListenersAndNodesMidDispatch) {
    Node* front = child(1);
    Node* back = child(0);
    auto* closer = EventListenerTouchOneByOne::create();
    // Changes the listeners while they are being called. The back node was due next and must be
    // skipped, the listener just added must wait, and closer must not hear the end of the touch it
    // has claimed.
    closer->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("closer:began");
        back->removeFromParent();  // takes its listener with it
        dispatcher->removeEventListener(closer);
        listen("added", scene, true, false);  // hears only the next touch
        return true;
    };
    closer->onTouchEnded = [&](Touch*, Event*) { log.push_back("closer:ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(closer, front);
    listen("back", back, true, false);
    tapView({0.f, 0.f});
    // No end is logged although closer returned true: removing a listener also ends its claim.
    EXPECT_EQ(log, (std::vector<std::string>{"closer:began"}));
    log.clear();
    tapView({0.f, 0.f});
    EXPECT_EQ(log, (std::vector<std::string>{"added:began", "added:ended"}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetTheFingersNobodySwallowed) {
    Node* left = child(1);
    auto* oneByOne = EventListenerTouchOneByOne::create();
    oneByOne->setSwallowTouches(true);
    // Claims finger 1 only, and swallows it, so the listener behind gets the other two.
    oneByOne->onTouchBegan = [](Touch* touch, Event*) { return touch->getId() == 1; };
    dispatcher->addEventListenerWithSceneGraphPriority(oneByOne, left);
    std::vector<std::vector<int>> batches;
    auto* multi = engine::EventListenerTouchAllAtOnce::create();
    multi->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (Touch* t : touches) {
            ids.push_back(t->getId());
        }
        batches.push_back(ids);
    };
    // A copy of the same handler, so moves are logged as batches too. Finger 1 stays withheld
    // after its beginning, and fingers 2 and 3 arrive together in one call.
    multi->onTouchesMoved = multi->onTouchesBegan;
    dispatcher->addEventListenerWithSceneGraphPriority(multi, child(0));
    dispatcher->queueTouchesBegan({1, 2, 3}, {{0.f, 0.f}, {5.f, 5.f}, {9.f, 9.f}});
    dispatcher->queueTouchesMoved({1, 2, 3}, {{1.f, 0.f}, {6.f, 5.f}, {9.f, 8.f}});
    runFrames(1);
    EXPECT_EQ(batches, (std::vector<std::vector<int>>{{2, 3}, {2, 3}}));
    // Swallowed or not, a finger counts as active until it ends or is cancelled.
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 3u);
}

TEST_F(EventDispatcherTest, TextInputReachesTextListenersInOrder) {
    std::string typed;
    auto* field = engine::EventListenerTextInput::create();
    field->onTextInput = [&](const std::string& text, Event*) { typed += text; };
    // pop_back needs a string that is not empty; the text queued before the backspace makes sure
    // of that.
    field->onBackspace = [&](Event*) { typed.pop_back(); };
    field->onReturn = [&](Event* event) {
        typed += "|";
        // The second listener has fixed priority 1 and so comes after the one on the node.
        // Stopping here is what keeps its count at 0.
        event->stopPropagation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(field, child(0));
    int returnsBehind = 0;
    auto* behind = engine::EventListenerTextInput::create();
    behind->onReturn = [&](Event*) { ++returnsBehind; };
    dispatcher->addEventListenerWithFixedPriority(behind, 1);
    // The two pieces join to Nickx, the backspace takes the x away, and the return adds the bar.
    dispatcher->queueTextInput("Nic");
    dispatcher->queueTextInput("kx");
    dispatcher->queueBackspace();
    dispatcher->queueReturn();
    runFrames(1);
    EXPECT_EQ(typed, "Nick|");
    EXPECT_EQ(returnsBehind, 0);
}

}  // namespace
