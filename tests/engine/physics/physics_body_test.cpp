#include "engine/physics/physics_body.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "tests/engine/physics/physics_test_scene.h"

using engine::Node;
using engine::PhysicsBody;
using engine::physicsBodyOf;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace stackvale::test {
namespace {

class PhysicsBodyTest : public PhysicsTest {};

TEST_F(PhysicsBodyTest, NewBoxIsDynamicWithTheDefaultMasks) {
    RefPtr<PhysicsBody> body(PhysicsBody::createBox({8.f, 4.f}));
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(body->getCategoryBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(body->getCollisionBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(body->getContactTestBitmask(), 0u);
    EXPECT_EQ(body->getSize(), Size(8.f, 4.f));
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
}

TEST_F(PhysicsBodyTest, BoxIsCentredOnItsNodeWhateverTheAnchorAndParent) {
    Node* ground = addBox({0.f, 0.f}, {400.f, 20.f}, false);
    // A bottom-left anchored node inside a moved layer.
    Node* layer = Node::create();
    layer->setPosition(100.f, 50.f);
    scene_->addChild(layer);
    Node* box = Node::create();
    box->setContentSize({20.f, 10.f});
    box->setPosition(-10.f, -35.f);  // centre at (100, 20) in the scene
    box->setPhysicsBody(PhysicsBody::createBox({20.f, 10.f}));
    layer->addChild(box);

    stepFrames(60);

    // Resting on the ground (top at 10): its centre at 15 in the scene puts its corner at -40
    // in the layer.
    EXPECT_NEAR(box->getPositionX(), -10.f, 0.01f);
    EXPECT_NEAR(box->getPositionY(), -40.f, 0.3f);
    EXPECT_NEAR(box->getRotation(), 0.f, 0.01f);
    EXPECT_EQ(ground->getPosition(), Vec2(0.f, 0.f));
}

TEST_F(PhysicsBodyTest, NodeBoxTakesTheNodesScaledSizeWhenAttached) {
    Node* node = Node::create();
    node->setContentSize({10.f, 4.f});
    node->setScale(2.f, -1.5f);
    PhysicsBody* body = PhysicsBody::createNodeBox();
    EXPECT_EQ(body->getSize(), Size());
    node->setPhysicsBody(body);
    node->setScale(1.f);
    EXPECT_EQ(body->getSize(), Size(20.f, 6.f));
}

TEST_F(PhysicsBodyTest, MassComesFromDensityTimesArea) {
    // A heavy box on a seesaw plank outweighs a light one twice its area at equal distance.
    addBox({0.f, 0.f}, {4.f, 20.f}, false);  // the pivot
    Node* plank = addBox({0.f, 10.5f}, {200.f, 1.f}, true, {0.1f, 0.f, 1.f});
    Node* heavy = addBox({-90.f, 16.f}, {10.f, 10.f}, true, {3.f, 0.f, 1.f});
    addBox({90.f, 16.f}, {20.f, 10.f}, true, {1.f, 0.f, 1.f});
    stepFrames(30);
    EXPECT_LT(plank->getRotation(), -1.f);  // anticlockwise: the heavy left end goes down
    EXPECT_LT(heavy->getPositionY(), 14.f);
}

TEST_F(PhysicsBodyTest, RestitutionBouncesAndFrictionHolds) {
    Node* ground = addBox({0.f, 0.f}, {1000.f, 20.f}, false, {1.f, 1.f, 1.f});
    Node* bouncy = addBox({0.f, 60.f}, {10.f, 10.f}, true, {1.f, 0.8f, 1.f});
    Node* dull = addBox({100.f, 60.f}, {10.f, 10.f}, true, {1.f, 0.f, 1.f});
    // The bounce happens inside a frame: compare the speed down before it with the speed up after.
    float impactSpeed = 0.f;
    float bounceSpeed = 0.f;
    float dullBounce = 0.f;
    for (int frame = 0; frame < 60; ++frame) {
        stepFrames(1);
        const float vy = physicsBodyOf(bouncy)->getVelocity().y;
        impactSpeed = std::max(impactSpeed, -vy);
        bounceSpeed = std::max(bounceSpeed, vy);
        dullBounce = std::max(dullBounce, physicsBodyOf(dull)->getVelocity().y);
    }
    EXPECT_NEAR(bounceSpeed / impactSpeed, 0.8f, 0.05f);  // 0.8 × the ground's 1
    EXPECT_LT(dullBounce, 0.1f);
    EXPECT_NEAR(bottomOf(dull), topOf(ground), 0.3f);

    // Sliding along the ground: a grippy box stops after v² / 2µg, a slippery one keeps going.
    Node* grippy = addBox({-200.f, 13.f}, {20.f, 6.f}, true, {1.f, 0.f, 1.f});
    Node* slippery = addBox({-300.f, 13.f}, {20.f, 6.f}, true, {1.f, 0.f, 0.f});
    stepFrames(10);
    physicsBodyOf(grippy)->setVelocity({100.f, 0.f});
    physicsBodyOf(slippery)->setVelocity({100.f, 0.f});
    stepFrames(60);
    EXPECT_NEAR(grippy->getPositionX(), -200.f + 100.f * 100.f / (2.f * 198.f), 2.f);
    EXPECT_NEAR(physicsBodyOf(grippy)->getVelocity().x, 0.f, 0.01f);
    EXPECT_NEAR(physicsBodyOf(slippery)->getVelocity().x, 100.f, 1.f);
}

TEST_F(PhysicsBodyTest, RotationTeleportsTheBoxAndFollowsItClockwise) {
    Node* ground = addBox({0.f, 0.f}, {400.f, 20.f}, false);
    // A box turned on its side lands on it.
    Node* upright = addBox({-100.f, 200.f}, {30.f, 20.f}, true);
    upright->setRotation(90.f);
    // A box hanging off the ledge's right edge tips over clockwise.
    Node* ledge = addBox({100.f, 30.f}, {40.f, 40.f}, false);
    Node* tipping = addBox({125.f, 55.f}, {20.f, 10.f}, true);
    stepFrames(120);
    EXPECT_NEAR(upright->getPositionY(), topOf(ground) + 15.f, 0.5f);
    EXPECT_NEAR(std::fmod(upright->getRotation(), 180.f), 90.f, 0.5f);
    EXPECT_GT(tipping->getRotation(), 20.f);
    EXPECT_GT(tipping->getPositionX(), ledge->getPositionX() + 20.f);
}

TEST_F(PhysicsBodyTest, SwitchingKindsInAndOutOfTheWorld) {
    Node* ground = addBox({0.f, 0.f}, {400.f, 20.f}, false);
    // Switched before it joins a world: it stays where it is put.
    Node* held = Node::create();
    held->setContentSize({10.f, 10.f});
    held->setAnchorPoint({0.5f, 0.5f});
    held->setPosition(0.f, 100.f);
    PhysicsBody* heldBody = PhysicsBody::createBox({10.f, 10.f});
    heldBody->setDynamic(false);
    held->setPhysicsBody(heldBody);
    scene_->addChild(held);
    stepFrames(30);
    EXPECT_EQ(held->getPosition(), Vec2(0.f, 100.f));

    // Dynamic in the world: it falls and lands.
    heldBody->setDynamic(true);
    stepFrames(90);
    EXPECT_NEAR(bottomOf(held), topOf(ground), 0.3f);

    // A box falling at speed switched static stops dead; one resting on it stays.
    Node* stopped = addBox({100.f, 200.f}, {10.f, 10.f}, true);
    stepFrames(20);
    physicsBodyOf(stopped)->setDynamic(false);
    EXPECT_EQ(physicsBodyOf(stopped)->getVelocity(), Vec2::zero());
    const float stoppedY = stopped->getPositionY();
    Node* onTop = addBox({100.f, stoppedY + 10.5f}, {10.f, 10.f}, true);
    stepFrames(30);
    EXPECT_EQ(stopped->getPositionY(), stoppedY);
    EXPECT_NEAR(bottomOf(onTop), topOf(stopped), 0.3f);

    // Out of the world and back: the kind it was given meanwhile holds.
    RefPtr<Node> keep(stopped);
    stopped->removeFromParent();
    physicsBodyOf(stopped)->setDynamic(true);
    scene_->addChild(stopped);
    stepFrames(5);
    EXPECT_LT(stopped->getPositionY(), stoppedY);
}

// The rounds' scroll settle: the floor resting on the static bottom turns static, then the
// bottom is taken away; what rests on it must neither move nor trip the library.
TEST_F(PhysicsBodyTest, RestingFloorTurnsStaticAndTheOneBelowGoes) {
    Node* bottom = addBox({0.f, 32.f}, {128.f, 64.f}, false);
    Node* middle = addBox({0.f, 96.f}, {128.f, 64.f}, true);
    Node* top = addBox({0.f, 160.f}, {128.f, 64.f}, true);
    stepFrames(30);
    physicsBodyOf(middle)->setDynamic(false);
    bottom->removeFromParent();
    middle->setPosition(0.f, 32.f);
    middle->setRotation(0.f);
    stepFrames(150);
    EXPECT_NEAR(bottomOf(top), topOf(middle), 1.f);  // fell 64 points onto the moved floor
    EXPECT_LT(std::fabs(physicsBodyOf(top)->getVelocity().y), 0.1f);
    EXPECT_EQ(world_->getBodyCount(), 2);
}

TEST_F(PhysicsBodyTest, RemovedBodyLeavesItsNodeAndWorld) {
    Node* ground = addBox({0.f, 0.f}, {400.f, 20.f}, false);
    Node* box = addBox({0.f, 100.f}, {10.f, 10.f}, true);
    RefPtr<PhysicsBody> body(physicsBodyOf(box));
    body->removeFromWorld();
    body->removeFromWorld();  // twice is harmless
    EXPECT_EQ(box->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(world_->getBodyCount(), 1);
    stepFrames(30);
    EXPECT_EQ(box->getPosition(), Vec2(0.f, 100.f));  // no longer moved

    // The ground's node taken off its body: what falls there passes through.
    ground->removePhysicsBody();
    Node* falling = addBox({0.f, 30.f}, {10.f, 10.f}, true);
    stepFrames(60);
    EXPECT_LT(topOf(falling), bottomOf(ground));
}

TEST_F(PhysicsBodyTest, FreedNodeLeavesNoShapeBehind) {
    Node* ground = addBox({0.f, 0.f}, {400.f, 20.f}, false);
    RefPtr<PhysicsBody> body(physicsBodyOf(ground));
    ground->removeFromParent();
    engine::AutoreleasePool::getInstance().drain();  // frees the ground's node
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(world_->getBodyCount(), 0);
    Node* falling = addBox({0.f, 30.f}, {10.f, 10.f}, true);
    stepFrames(60);
    EXPECT_LT(topOf(falling), -10.f);
}

TEST_F(PhysicsBodyTest, ReplacedBodyLeavesTheWorldAndAMovedBodyLeavesItsOldNode) {
    Node* a = addBox({0.f, 100.f}, {10.f, 10.f}, true);
    Node* b = addBox({50.f, 100.f}, {10.f, 10.f}, false);
    RefPtr<PhysicsBody> first(physicsBodyOf(a));
    a->setPhysicsBody(PhysicsBody::createBox({10.f, 10.f}));
    EXPECT_EQ(first->getWorld(), nullptr);
    EXPECT_EQ(world_->getBodyCount(), 2);

    b->setPhysicsBody(first.get());  // taken from nowhere, it joins at b's place
    EXPECT_EQ(first->getNode(), b);
    EXPECT_EQ(world_->getBodyCount(), 2);
    PhysicsBody* second = physicsBodyOf(a);
    b->setPhysicsBody(second);  // taken from a
    EXPECT_EQ(a->getPhysicsBody(), nullptr);
    EXPECT_EQ(second->getNode(), b);
    EXPECT_EQ(first->getWorld(), nullptr);
    EXPECT_EQ(world_->getBodyCount(), 1);
}

}  // namespace
}  // namespace stackvale::test
