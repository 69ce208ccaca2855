/*
 * Checks how the action manager handles actions when nodes leave the scene, stop each other's
 * actions or are destroyed in the middle of a frame. The fixture runs an empty scene, the tests
 * hang nodes on it and step whole frames, and then compare action counts, positions and
 * destruction counts. Nodes and actions are reference counted, so several checks depend on who
 * still holds a reference.
 */
#include "engine/actions/action_manager.h"

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using namespace engine;

namespace {

// A node and an action that report their destruction.
class CountedNode : public Node {
  public:
    // The counter is kept by reference and raised in the destructor, so a node must be gone before
    // the test's local variable is. Autorelease leaves the scene as the node's owner once it has
    // been added.
    static CountedNode* create(int& destroyed) {
        auto* node = new CountedNode(destroyed);
        node->autorelease();
        return node;
    }

  private:
    explicit CountedNode(int& destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }
    int& destroyed_;
};

class ActionManagerTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    ActionManager* manager() { return Director::getInstance()->getActionManager(); }
    Scene* scene = nullptr;
};

TEST_F(ActionManagerTest, CleanupStopsActionsAndFreesTheNodeAndItsActions) {
    int nodesDestroyed = 0;
    int callbacksRun = 0;
    Node* parent = CountedNode::create(nodesDestroyed);
    Node* child = CountedNode::create(nodesDestroyed);
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    child->runAction(
        Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { ++callbacksRun; })));
    // Ten frames are about 0.17 s, so the one-second delay is still running when its node is
    // removed.
    runFrames(10);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 2u);

    parent->removeFromParent();
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    // These two seconds would be enough for the delay to end and the callback to run, had the
    // sequence survived.
    runFrames(120);
    EXPECT_EQ(nodesDestroyed, 2);
    EXPECT_EQ(callbacksRun, 0);
}

TEST_F(ActionManagerTest, NodesOffTheSceneKeepTheirActionsPausedUntilTheyEnter) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    runFrames(30);
    // Leaving the parent drops the parent's reference; this one keeps the node alive until it is
    // added again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(manager()->isTargetPaused(node));
    // Half of the one-second move is done, 30 of 60 units. The frames spent off the scene must add
    // nothing, and the last 30 frames finish the rest.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    scene->addChild(node);
    node->release();
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 60.f);

    Node* pending = Node::create();  // runs an action before joining the scene
    pending->runAction(MoveTo::create(0.5f, {5.f, 5.f}));
    scene->addChild(pending);
    runFrames(30);
    EXPECT_EQ(pending->getPosition(), Vec2(5.f, 5.f));
}

TEST_F(ActionManagerTest, ActionsMayStopThemselvesAndOthersWhileRunning) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int laterFrames = 0;
    // `a` is given its action before `b`, and the check that `b` never moved depends on `a` having
    // its turn first.
    a->runAction(RepeatForever::create(CallFunc::create([&] {
        b->stopActionByTag(7);
        a->stopAllActions();  // the repeat that is running this
        a->runAction(CallFunc::create([&] { ++laterFrames; }));
    })));
    a->runAction(RepeatForever::create(CallFunc::create([&] { ++laterFrames; })));
    Action* bMove = b->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    bMove->setTag(7);
    EXPECT_EQ(b->getActionByTag(7), bMove);
    runFrames(1);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getPositionX(), 0.f);  // stopped before b's turn in this frame
    EXPECT_EQ(laterFrames, 0);          // the second repeat went with stopAllActions
    // The one action left is the callback added after stopAllActions(), which has not run yet.
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    // The first of these frames runs the new callback; the second shows that it does not run
    // again.
    runFrames(2);
    EXPECT_EQ(laterFrames, 1);  // added during the frame, ran in the next one, once
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // The test holds its own reference, so the action outlives its run on `a` and can be used on
    // `b`.
    RefPtr<Action> move(MoveBy::create(0.5f, {10.f, 0.f}));
    a->runAction(move.get());
    b->runAction(move.get());  // still running on a: ignored
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // 30 frames make up the action's 0.5 s.
    runFrames(30);
    EXPECT_EQ(a->getPositionX(), 10.f);
    b->runAction(move.get());  // finished, so free to run again
    runFrames(30);
    EXPECT_EQ(b->getPositionX(), 10.f);
    EXPECT_EQ(a->getPositionX(), 10.f);
}

TEST_F(ActionManagerTest, NodeRemovingItselfMidSequenceIsFreedAtTheEndOfTheFrame) {
    int destroyed = 0;
    Node* node = CountedNode::create(destroyed);
    scene->addChild(node);
    // The first move is shorter than a frame, so the removal comes within the first frame, with a
    // second move and a separate one-second rotation still to go. Both must be dropped with the
    // node.
    node->runAction(Sequence::create(MoveBy::create(0.01f, {1.f, 0.f}), RemoveSelf::create(),
                                     MoveBy::create(0.01f, {1.f, 0.f})));
    node->runAction(RotateBy::create(1.f, 10.f));
    runFrames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

}  // namespace
