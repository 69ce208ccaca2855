/*
 * Creates a round's physics bodies and reads or changes their kind, which is stored in the body
 * itself and not in a separate table.
 */
#include "stacking/round_bodies.h"

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/node.h"

namespace {
// Floors stick and do not bounce; the sensor only has to be there.
const engine::PhysicsMaterial kFloorMaterial{0.5f, 0.f, 1.f};
const engine::PhysicsMaterial kSensorMaterial{0.1f, 0.5f, 0.5f};
}  // namespace

engine::PhysicsBody* attachRoundBody(engine::Node* node, RoundBodyKind kind, bool dynamic) {
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(
        node->getContentSize(), kind == kBottomSensorBody ? kSensorMaterial : kFloorMaterial);
    body->setDynamic(dynamic);
    // The kind goes into the mask that also decides collisions, so writing another value there
    // changes what roundBodyKind() reports.
    body->setCollisionBitmask(kind);
    body->setContactTestBitmask(1);
    node->setPhysicsBody(body);
    return body;
}

engine::PhysicsBody* roundBodyOf(engine::Node* node) {
    return engine::physicsBodyOf(node);
}

int roundBodyKind(const engine::PhysicsBody* body) {
    return static_cast<int>(body->getCollisionBitmask());
}

void setRoundBodyKind(engine::PhysicsBody* body, RoundBodyKind kind) {
    // The same body stays in place, so a floor can change from falling to tower without being
    // rebuilt.
    body->setCollisionBitmask(kind);
}

void setRoundBodyDynamic(engine::Node* node, bool dynamic) {
    // A node without a body is left alone, so callers need not check first.
    if (engine::PhysicsBody* body = roundBodyOf(node)) {
        body->setDynamic(dynamic);
    }
}

void detachRoundBody(engine::Node* node) {
    if (roundBodyOf(node) != nullptr) {
        node->removePhysicsBody();
    }
}
