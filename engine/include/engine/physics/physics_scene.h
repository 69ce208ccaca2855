// A scene with a physics world. Bodies attached to nodes in it join its world; the world is
// stepped only by hand (getPhysicsWorld()->step(dt)), never by the frame loop.
#pragma once

#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

class PhysicsScene : public Scene {
  public:
    /// A scene initialised with a world, autoreleased; null if set-up failed.
    static PhysicsScene* create();
    /// Scene set-up plus the world; call from a subclass's init() in place of Scene::init().
    bool initWithPhysics();
    /// The world, or null before initWithPhysics.
    PhysicsWorld* getPhysicsWorld() { return world_.get(); }

  protected:
    PhysicsScene();
    ~PhysicsScene() override;

  private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
