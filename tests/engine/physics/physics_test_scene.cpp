/*
 * Sets up the running scene, boxes, stepping and contact recording that the physics tests share.
 * SetUp has to run first, since the other members use the scene and world it stores.
 */
#include "tests/engine/physics/physics_test_scene.h"

#include "engine/scene/director.h"

namespace stackvale::test {

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    scene_ = engine::PhysicsScene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    world_ = scene_->getPhysicsWorld();
    world_->setGravity({0.f, -198.f});
}

engine::Node* PhysicsTest::addBox(const engine::Vec2& centre, const engine::Size& size,
                                  bool dynamic, const engine::PhysicsMaterial& material) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(centre);
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, material);
    body->setDynamic(dynamic);
    // Bit 1 is in the default category of all bits, so boxes added here report their contacts
    // unless a test changes the masks.
    body->setContactTestBitmask(1);
    node->setPhysicsBody(body);
    scene_->addChild(node);
    return node;
}

void PhysicsTest::stepFrames(int frames) {
    // Steps the world directly, not through the director: 60 frames make 300 sub-steps, or one
    // simulated second.
    for (int i = 0; i < frames * 5; ++i) {
        world_->step(1.f / 300.f);
    }
}

void PhysicsTest::recordContacts() {
    // Takes the place of any earlier listener and appends to contacts_ without clearing it.
    world_->setContactBeginListener([this](engine::PhysicsContact& contact) {
        contacts_.push_back({contact.getBodyA(), contact.getBodyB()});
        return true;
    });
}

float bottomOf(const engine::Node* node) {
    return node->getPositionY() - node->getContentSize().height * 0.5f;
}

float topOf(const engine::Node* node) {
    return node->getPositionY() + node->getContentSize().height * 0.5f;
}

}  // namespace stackvale::test
