// Cost of one frame of the stacking rounds' physics: five sub-steps of 1/300 s with the bodies a
// round keeps (static bottom floor, two dynamic floors stacked on it, a falling floor and the
// static bottom sensor). The falling floor is lifted back 20 points above the tower once a second,
// so the frames mix falling, landing and resting as a round's do.
#include <benchmark/benchmark.h>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"

namespace {

using namespace engine;

constexpr float kUnit = 16.f;  // a 320-point-wide play area
constexpr PhysicsMaterial kFloor{0.5f, 0.f, 1.f};
constexpr PhysicsMaterial kSensor{0.1f, 0.5f, 0.5f};

Node* addBody(Scene* scene, const Vec2& centre, const Size& size, bool dynamic, uint32_t kind,
              const PhysicsMaterial& material) {
    Node* node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(centre);
    PhysicsBody* body = PhysicsBody::createBox(size, material);
    body->setDynamic(dynamic);
    body->setCollisionBitmask(kind);
    body->setContactTestBitmask(1);
    node->setPhysicsBody(body);
    scene->addChild(node);
    return node;
}

void BM_RoundPhysicsFrame(benchmark::State& state) {
    PhysicsScene* scene = PhysicsScene::create();
    Director::getInstance()->runWithScene(scene);
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setGravity({0.f, -198.f});
    // Contacts are queued and handed out as in a round; the listener itself costs nothing here.
    world->setContactBeginListener([](PhysicsContact&) { return true; });

    const Size floor(8.f * kUnit, 4.f * kUnit);
    addBody(scene, {160.f, -6.f * kUnit}, {640.f, kUnit}, false, 3, kSensor);
    addBody(scene, {160.f, 2.f * kUnit}, floor, false, 1, kFloor);
    addBody(scene, {160.f, 6.f * kUnit}, floor, true, 1, kFloor);
    addBody(scene, {160.f, 10.f * kUnit}, floor, true, 1, kFloor);
    const Vec2 dropFrom(160.f, 14.f * kUnit + 20.f);
    Node* falling = addBody(scene, dropFrom, floor, true, 2, kFloor);

    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            world->step(1.f / 300.f);
        }
        if (++frame % 60 == 0) {
            falling->setPosition(dropFrom);
            physicsBodyOf(falling)->setVelocity(Vec2::zero());
        }
    }
    state.counters["bodies"] = world->getBodyCount();
    Director::getInstance()->reset();
}
BENCHMARK(BM_RoundPhysicsFrame)->Unit(benchmark::kNanosecond);

}  // namespace
