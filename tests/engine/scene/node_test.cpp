/*
 * Checks the scene tree's basic rules: how points map between nodes and the world, the order
 * children are drawn in, what they inherit, and who keeps them alive. Most tests build a small
 * tree without showing it, and only the removal test runs a scene. Nodes start out owned by the
 * autorelease pool, so the lifetime tests drain it to leave just the references they are about.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include "engine/base/scheduler.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"

using engine::Node;
using engine::Vec2;

namespace {

class NodeTest : public stackvale::test::EngineTest {};

void expectNear(const Vec2& a, const Vec2& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(NodeTest, AnchorScaleAndClockwiseRotationMapCornersToWorld) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 50.f);
    Node* child = Node::create();
    child->setContentSize({20.f, 10.f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.f, 0.f);
    parent->addChild(child);

    // (10, 5) is the centre of the child and its anchor, so it lands on the child's position: (100
    // + 10, 50 + 0).
    expectNear(child->convertToWorldSpace({10.f, 5.f}), {110.f, 50.f});
    child->setScale(2.f);
    // Scaling works about the anchor. The top right corner is (10, 5) away from it, doubled to
    // (20, 10), hence (130, 60).
    expectNear(child->convertToWorldSpace({20.f, 10.f}), {130.f, 60.f});
    child->setScale(1.f);
    child->setRotation(90.f);  // clockwise: the node's +x points down
    // This variant measures from the anchor, so ten points along +x end ten below (110, 50).
    expectNear(child->convertToWorldSpaceAR({10.f, 0.f}), {110.f, 40.f});
    // A touch in world space converts back to the same node point.
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3.f, 7.f})), {3.f, 7.f});
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenArrivalWithNegativeZFirst) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // a and c share z = 1, so the order in which they were added decides between them.
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    const auto& sorted = root->getSortedChildren();
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0], b);
    EXPECT_EQ(sorted[1], d);
    EXPECT_EQ(sorted[2], a);
    EXPECT_EQ(sorted[3], c);
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // The opacities multiply: 128 × 128 / 255 is 64.25, cut to 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
}

TEST_F(NodeTest, ParentRetainsChildrenUntilRemoved) {
    Node* parent = Node::create();
    // Our own reference carries the parent through the drain, since no other node holds it.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Keeps the child alive past its removal, so that it can still be examined. The parent's
    // reference goes and ours makes the count 1 again.
    child->retain();
    parent->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    parent->release();
}

// A node that takes something else off the screen as it leaves, as a closing popup might.
class RemovesOnExit : public Node {
  public:
    Node* alsoRemove = nullptr;
    void onExit() override {
        Node::onExit();
        alsoRemove->removeFromParentAndCleanup(true);
    }
};

TEST_F(NodeTest, RemovingAChildWhoseExitRemovesOthersTakesTheRightOnes) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Node* before = Node::create();
    // The object starts with one reference, and autorelease leaves it to the pool to give that up.
    auto* leaving = new RemovesOnExit();
    leaving->autorelease();
    Node* after = Node::create();
    scene->addChild(before);
    scene->addChild(leaving);
    scene->addChild(after);

    // `before` goes while `leaving` is being removed, which moves `leaving` from index 1 to 0. An
    // index found before onExit would now point at `after`, and the wrong child would be taken.
    leaving->alsoRemove = before;  // a sibling ahead of it
    scene->removeChild(leaving, true);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front(), after);
    EXPECT_EQ(after->getParent(), scene);

    auto* selfRemoving = new RemovesOnExit();
    selfRemoving->autorelease();
    scene->addChild(selfRemoving);
    selfRemoving->alsoRemove = selfRemoving;  // leaves by itself first
    // Leaves the scene with the only reference to the node. Its onExit then gives that one up
    // while the outer removeChild is still at work, which has to cope with the child being gone
    // already and must not take `after` in its place.
    engine::AutoreleasePool::getInstance().drain();
    scene->removeChild(selfRemoving, true);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front(), after);
}

TEST_F(NodeTest, NodeFreedWithoutCleanupLeavesNoTimerBehind) {
    Node* node = Node::create();
    node->schedule([](float) {}, 0.5f, "tick");
    // Serves only as the key to look the timer up with. The node behind it is freed below, so it
    // must not be dereferenced.
    const void* address = node;
    ASSERT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled("tick", address));
    // The pool held the last reference, so this frees the node. A timer left behind would be bound
    // to an address that a later node may be given.
    engine::AutoreleasePool::getInstance().drain();  // never shown, never cleaned up
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled("tick", address));
}

}  // namespace
