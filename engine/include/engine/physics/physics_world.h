// The physics world of one PhysicsScene: a Chipmunk space of box bodies, stepped only by hand.
// Begin contacts found during a step are queued and handed to the listener after it, in order,
// so a listener may remove bodies or nodes and switch bodies static or dynamic.
//
// Bodies never sleep. Only pairs with a dynamic body touch: two static bodies never report.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics_contact.h"

struct cpSpace;

namespace engine {

class Node;
class PhysicsBody;

class PhysicsWorld {
  public:
    /// A world whose bodies are placed in `origin`'s space (the scene's).
    explicit PhysicsWorld(Node* origin);
    /// Takes every body out; their nodes keep them.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Points per second squared (default (0, -98)).
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;

    /// Advances the world by dt seconds (nothing for dt <= 0), moves the dynamic bodies' nodes,
    /// then hands out the begin contacts of the step. A contact naming a body that left or
    /// joined a world since the step (by an earlier listener call, say) is skipped.
    void step(float dt);

    /// Called once per pair that starts touching and passes the contact-test rule; a pair that
    /// stays apart for more than three steps reports again when it next touches. The step has
    /// already resolved the contact, so the result is not used; it is kept for listeners written
    /// as predicates.
    void setContactBeginListener(std::function<bool(PhysicsContact&)> onBegin);

    /// Bodies in the world.
    int getBodyCount() const { return static_cast<int>(bodies_.size()); }
    /// The node whose space the bodies' positions are in.
    Node* getOrigin() const { return origin_; }

  private:
    friend class PhysicsBody;

    struct PendingContact {
        PhysicsBody* bodyA;
        PhysicsBody* bodyB;
        unsigned membershipA;
        unsigned membershipB;
    };

    void add(PhysicsBody* body);
    void remove(PhysicsBody* body);
    void deliverContacts();
    /// The space's collision callbacks; they only read masks and queue contacts.
    struct ChipmunkCallbacks;

    Node* origin_;
    cpSpace* space_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<PendingContact> pending_;
    std::function<bool(PhysicsContact&)> onBegin_;
};

}  // namespace engine
