#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsScene* PhysicsScene::create() {
    auto* scene = new PhysicsScene();
    if (!scene->initWithPhysics()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

PhysicsScene::PhysicsScene() = default;

// The world goes first and takes its bodies out; the children, freed after, find them outside.
PhysicsScene::~PhysicsScene() = default;

bool PhysicsScene::initWithPhysics() {
    if (!Scene::init()) {
        return false;
    }
    world_ = std::make_unique<PhysicsWorld>(this);
    return true;
}

}  // namespace engine
