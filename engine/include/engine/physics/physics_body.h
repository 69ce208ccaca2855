// A rigid box in a physics world, carried by a node: a dynamic body moves its node after each
// step, and setting the node's position or rotation teleports the body.
//
// Attach with node->setPhysicsBody(body); read back with physicsBodyOf(node). The body joins the
// world of the PhysicsScene its node is in when the node enters it (at once if it is already
// running there) and leaves when the node exits, is removed, or lets the body go. Positions are the
// box centre in the scene's points; the node's centre is its content rectangle's middle, whatever
// its anchor; rotation is the node's own, clockwise in degrees (parents are not rotated).
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/node_attachment.h"

struct cpBody;
struct cpShape;

namespace engine {

class Node;
class PhysicsWorld;

class PhysicsBody : public NodeAttachment {
  public:
    static constexpr uint32_t kAllBits = 0xFFFFFFFFu;

    /// A dynamic box of `size` points centred on its node, autoreleased. Sides under 0.01 points
    /// and densities under 1e-4 are raised to those, as a massless body cannot be simulated.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {});
    /// As createBox, sized by its node's content size × |scale| when it is attached.
    static PhysicsBody* createNodeBox(const PhysicsMaterial& material = {});

    /// Dynamic bodies fall and are pushed; static ones stay where their node puts them. A new body
    /// is dynamic. Switching keeps the body in its world and its contacts; going static stops it.
    void setDynamic(bool dynamic);
    bool isDynamic() const;

    // Two bodies collide when (a.category & b.collision) and (b.category & a.collision) are both
    // non-zero; a begin contact is reported when (a.category & b.contactTest) or
    // (b.category & a.contactTest) is non-zero, whether or not they collide. Changes apply from
    // the next step, to pairs already touching too.
    /// The kinds of body this is (default all bits).
    void setCategoryBitmask(uint32_t bits) { categoryBits_ = bits; }
    uint32_t getCategoryBitmask() const { return categoryBits_; }
    /// The categories it collides with (default all bits).
    void setCollisionBitmask(uint32_t bits) { collisionBits_ = bits; }
    uint32_t getCollisionBitmask() const { return collisionBits_; }
    /// The categories whose first touch is reported (default none).
    void setContactTestBitmask(uint32_t bits) { contactTestBits_ = bits; }
    uint32_t getContactTestBitmask() const { return contactTestBits_; }

    /// Points per second; zero for a static body.
    Vec2 getVelocity() const;
    /// Sets the velocity of a dynamic body (a static one ignores it).
    void setVelocity(const Vec2& velocity);

    /// The box's size in points (zero for a node box not yet attached).
    const Size& getSize() const { return size_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    /// The node carrying the body, or null.
    Node* getNode() const { return node_; }
    /// The world the body is in, or null.
    PhysicsWorld* getWorld() const { return world_; }

    /// Takes the body off its node and out of its world. Safe in a contact listener; the node
    /// releases the body, so retain it to use it afterwards.
    void removeFromWorld();

    void onAttached(Node* node) override;
    void onDetached(Node* node) override;
    void onNodeEnter(Node* node) override;
    void onNodeExit(Node* node) override;
    void onNodeMoved(Node* node) override;

  protected:
    PhysicsBody(const Size& size, const PhysicsMaterial& material, bool sizedByNode);
    ~PhysicsBody() override;

  private:
    friend class PhysicsWorld;

    void makeShape();
    void joinWorld(PhysicsWorld* world);
    void leaveWorld();
    /// Puts the body where its node is.
    void teleportToNode();
    /// Puts the node where the body is (after a step).
    void moveNodeToBody();
    bool collidesWith(const PhysicsBody& other) const;
    bool reportsContactWith(const PhysicsBody& other) const;

    Size size_;
    PhysicsMaterial material_;
    bool sizedByNode_;
    uint32_t categoryBits_ = kAllBits;
    uint32_t collisionBits_ = kAllBits;
    uint32_t contactTestBits_ = 0;
    cpBody* body_ = nullptr;
    cpShape* shape_ = nullptr;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    // Changes whenever the body joins or leaves a world, so queued contacts can tell.
    unsigned membership_ = 0;
    bool movingNode_ = false;
};

/// The physics body a node carries, or null.
PhysicsBody* physicsBodyOf(const Node* node);

}  // namespace engine
