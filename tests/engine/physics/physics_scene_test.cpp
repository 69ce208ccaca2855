/*
 * Checks that a body's membership of a physics world follows its node's place in a running scene:
 * it joins on entry, leaves on exit or when the scene is replaced or freed, and stays out under a
 * plain scene. The tests read the world's body count or the body's own world pointer after each
 * change. Scene replacements go through the director and are given one frame to take effect before
 * anything is checked.
 */
#include "engine/physics/physics_scene.h"

#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "tests/engine/physics/physics_test_scene.h"

using engine::Director;
using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsScene;
using engine::RefPtr;
using engine::Vec2;

namespace stackvale::test {
namespace {

class PhysicsSceneTest : public PhysicsTest {};

// The node comes back without a parent, so its body has no world until the caller puts it in a
// running physics scene.
Node* boxNode(bool withBody = true) {
    Node* node = Node::create();
    node->setContentSize({10.f, 10.f});
    node->setAnchorPoint({0.5f, 0.5f});
    if (withBody) {
        node->setPhysicsBody(PhysicsBody::createBox({10.f, 10.f}));
    }
    return node;
}

TEST_F(PhysicsSceneTest, BodiesJoinWhenTheirNodeEntersAndLeaveWhenItExits) {
    Node* layer = Node::create();
    Node* node = boxNode();
    PhysicsBody* body = engine::physicsBodyOf(node);
    layer->addChild(node);
    // The node has a parent by now, but the layer is not in the scene yet, so nothing is running.
    EXPECT_EQ(body->getWorld(), nullptr);

    scene_->addChild(layer);
    EXPECT_EQ(body->getWorld(), world_);
    EXPECT_EQ(world_->getBodyCount(), 1);

    // Attached to a node already running: joins at once.
    Node* later = boxNode(false);
    scene_->addChild(later);
    later->setPhysicsBody(PhysicsBody::createBox({10.f, 10.f}));
    EXPECT_EQ(world_->getBodyCount(), 2);

    layer->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(world_->getBodyCount(), 1);
}

TEST_F(PhysicsSceneTest, ABodyOutsideAnyPhysicsSceneStaysOutOfWorlds) {
    // Keeps the test scene alive once it is replaced, because world_ is a raw pointer into it that
    // is read afterwards.
    RefPtr<PhysicsScene> keep(scene_);
    engine::Scene* plain = engine::Scene::create();
    Director::getInstance()->replaceScene(plain);
    runFrames(1);
    EXPECT_EQ(world_->getBodyCount(), 0);
    Node* node = boxNode();
    node->setPosition(5.f, 5.f);
    plain->addChild(node);
    EXPECT_EQ(engine::physicsBodyOf(node)->getWorld(), nullptr);
    node->setPosition(6.f, 6.f);
    EXPECT_EQ(node->getPosition(), Vec2(6.f, 6.f));
}

TEST_F(PhysicsSceneTest, ReplacedSceneTakesItsBodiesOutAndBringsThemBackOnReturn) {
    RefPtr<PhysicsScene> keep(scene_);
    scene_->addChild(boxNode());
    Director::getInstance()->replaceScene(PhysicsScene::create());
    runFrames(1);
    EXPECT_EQ(world_->getBodyCount(), 0);
    Director::getInstance()->replaceScene(scene_);
    runFrames(1);
    EXPECT_EQ(world_->getBodyCount(), 1);
}

TEST_F(PhysicsSceneTest, NodesOutlivingTheirSceneReleaseTheirBodiesSafely) {
    Node* node = boxNode();
    RefPtr<Node> keep(node);
    RefPtr<PhysicsBody> body(engine::physicsBodyOf(node));
    scene_->addChild(node);
    // Freed without leaving the stage first: the world lets its bodies go as it goes.
    PhysicsScene* unshown = PhysicsScene::create();
    RefPtr<PhysicsScene> holder(unshown);
    Node* inUnshown = boxNode();
    unshown->addChild(inUnshown);
    unshown->onEnter();  // running without the director, then dropped while still running
    RefPtr<PhysicsBody> unshownBody(engine::physicsBodyOf(inUnshown));
    EXPECT_EQ(unshown->getPhysicsWorld()->getBodyCount(), 1);
    // The scene goes only when both this reference and the autorelease pool's are gone, hence the
    // drain that follows.
    holder = RefPtr<PhysicsScene>();
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(unshownBody->getWorld(), nullptr);

    Director::getInstance()->reset();  // the test scene goes too
    EXPECT_EQ(body->getWorld(), nullptr);
    // Until here `keep` held the node, so the body had lost its world but not its node.
    keep = RefPtr<Node>();
    EXPECT_EQ(body->getNode(), nullptr);
}

}  // namespace
}  // namespace stackvale::test
