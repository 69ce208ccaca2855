// A running physics scene for the physics tests: boxes as plain centred nodes, frames stepped as
// the rounds step them (five sub-steps of 1/300 s), and the begin contacts recorded.
#pragma once

#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "tests/support/headless_env.h"

namespace stackvale::test {

/// The floors' material in the stacking rounds.
constexpr engine::PhysicsMaterial kFloorMaterial{0.5f, 0.f, 1.f};

class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override;

    /// A centred node of `size` at `centre` in the scene, with a box body of its size.
    engine::Node* addBox(const engine::Vec2& centre, const engine::Size& size, bool dynamic,
                         const engine::PhysicsMaterial& material = kFloorMaterial);
    /// Steps `frames` frames of five sub-steps of 1/300 s.
    void stepFrames(int frames);
    /// Records every begin contact as the pair of bodies it names.
    void recordContacts();

    struct Recorded {
        engine::PhysicsBody* bodyA;
        engine::PhysicsBody* bodyB;
    };

    engine::PhysicsScene* scene_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    std::vector<Recorded> contacts_;
};

/// Bottom edge of a centred node.
float bottomOf(const engine::Node* node);
/// Top edge of a centred node.
float topOf(const engine::Node* node);

}  // namespace stackvale::test
