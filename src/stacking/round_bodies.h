// The bodies of a stacking round. Every body is a box of its sprite's size; its collision bitmask
// doubles as its kind, every body keeps the default category (so all collide) and reports its
// first contacts (contact-test bitmask 1).
#pragma once

namespace engine {
class Node;
class PhysicsBody;
}  // namespace engine

/// The kinds, as collision bitmasks.
enum RoundBodyKind : int {
    kTowerFloorBody = 1,    ///< tower floors and the ground block
    kFallingFloorBody = 2,  ///< a dropped floor until it lands
    kBottomSensorBody = 3,  ///< under the screen: a floor that reaches it has fallen out
};

/// Gives `node` a box body of its size, of the kind's material, dynamic or static.
engine::PhysicsBody* attachRoundBody(engine::Node* node, RoundBodyKind kind, bool dynamic);
/// The node's body; none if it has none.
engine::PhysicsBody* roundBodyOf(engine::Node* node);
/// The kind of a body (its collision bitmask).
int roundBodyKind(const engine::PhysicsBody* body);
/// Changes a body's kind.
void setRoundBodyKind(engine::PhysicsBody* body, RoundBodyKind kind);
/// Makes the node's body static or dynamic, if it has one.
void setRoundBodyDynamic(engine::Node* node, bool dynamic);
/// Takes the node's body out of the world, if it has one.
void detachRoundBody(engine::Node* node);
