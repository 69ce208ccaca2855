// A begin contact handed to the world's listener after a step: the two bodies that started
// touching, in Chipmunk's order. It keeps both bodies alive while the listener runs.
#pragma once

#include "engine/base/ref.h"
#include "engine/physics/physics_body.h"

namespace engine {

class PhysicsContact {
  public:
    PhysicsContact(PhysicsBody* bodyA, PhysicsBody* bodyB) : bodyA_(bodyA), bodyB_(bodyB) {}

    /// The first body of the pair; its node may be null once it was taken away.
    PhysicsBody* getBodyA() const { return bodyA_.get(); }
    /// The second body of the pair.
    PhysicsBody* getBodyB() const { return bodyB_.get(); }

  private:
    RefPtr<PhysicsBody> bodyA_;
    RefPtr<PhysicsBody> bodyB_;
};

}  // namespace engine
