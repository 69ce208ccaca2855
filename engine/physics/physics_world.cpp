#include "engine/physics/physics_world.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>

#include "engine/physics/physics_body.h"

namespace engine {

struct PhysicsWorld::ChipmunkCallbacks {
    static void bodiesOf(cpArbiter* arbiter, PhysicsBody*& a, PhysicsBody*& b) {
        CP_ARBITER_GET_SHAPES(arbiter, shapeA, shapeB);
        a = static_cast<PhysicsBody*>(cpShapeGetUserData(shapeA));
        b = static_cast<PhysicsBody*>(cpShapeGetUserData(shapeB));
    }

    // The pair's first touch: queue it for after the step; nothing here may change the space.
    static cpBool begin(cpArbiter* arbiter, cpSpace* /*space*/, cpDataPointer data) {
        PhysicsBody* a = nullptr;
        PhysicsBody* b = nullptr;
        bodiesOf(arbiter, a, b);
        if (a->reportsContactWith(*b)) {
            static_cast<PhysicsWorld*>(data)->pending_.push_back(
                {a, b, a->membership_, b->membership_});
        }
        return cpTrue;
    }

    // Decided every step, so mask changes reach pairs that already touch.
    static cpBool preSolve(cpArbiter* arbiter, cpSpace* /*space*/, cpDataPointer /*data*/) {
        PhysicsBody* a = nullptr;
        PhysicsBody* b = nullptr;
        bodiesOf(arbiter, a, b);
        return a->collidesWith(*b) ? cpTrue : cpFalse;
    }
};

PhysicsWorld::PhysicsWorld(Node* origin) : origin_(origin), space_(cpSpaceNew()) {
    cpSpaceSetGravity(space_, cpv(0.0, -98.0));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
    handler->beginFunc = &ChipmunkCallbacks::begin;
    handler->preSolveFunc = &ChipmunkCallbacks::preSolve;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
    while (!bodies_.empty()) {
        bodies_.back()->leaveWorld();
    }
    cpSpaceFree(space_);
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    cpSpaceSetGravity(space_, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const {
    const cpVect g = cpSpaceGetGravity(space_);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::setContactBeginListener(std::function<bool(PhysicsContact&)> onBegin) {
    onBegin_ = std::move(onBegin);
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.f)) {
        return;
    }
    cpSpaceStep(space_, dt);
    // By index: a node's own setPosition may do anything, but bodies only leave between steps.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]->isDynamic()) {
            bodies_[i]->moveNodeToBody();
        }
    }
    deliverContacts();
}

void PhysicsWorld::deliverContacts() {
    if (pending_.empty()) {
        return;
    }
    std::vector<PendingContact> batch;
    batch.swap(pending_);
    // Every body named is kept alive until the whole batch is handed out, so a listener that
    // frees one cannot leave a later entry pointing at a new body at the same address.
    std::vector<RefPtr<PhysicsBody>> keep;
    keep.reserve(batch.size() * 2);
    for (const PendingContact& c : batch) {
        keep.emplace_back(c.bodyA);
        keep.emplace_back(c.bodyB);
    }
    const auto onBegin = onBegin_;
    for (const PendingContact& c : batch) {
        if (c.bodyA->membership_ != c.membershipA || c.bodyB->membership_ != c.membershipB) {
            continue;
        }
        if (onBegin) {
            PhysicsContact contact(c.bodyA, c.bodyB);
            onBegin(contact);
        }
    }
}

void PhysicsWorld::add(PhysicsBody* body) {
    cpSpaceAddBody(space_, body->body_);
    cpSpaceAddShape(space_, body->shape_);
    bodies_.push_back(body);
}

void PhysicsWorld::remove(PhysicsBody* body) {
    cpSpaceRemoveShape(space_, body->shape_);
    cpSpaceRemoveBody(space_, body->body_);
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), body));
}

}  // namespace engine
