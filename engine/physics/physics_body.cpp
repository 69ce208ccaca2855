/*
 * Ties a Chipmunk body with one box shape to a scene node and keeps the two in step. Attaching
 * sets the node, and entering a PhysicsScene that has a world joins the body to it. While joined,
 * node moves are pushed into the simulation, and the world calls back after each step to copy a
 * dynamic body's position and angle onto its node. Leaving the scene or detaching takes the body
 * out again.
 */
#include "engine/physics/physics_body.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace engine {
namespace {
// Chipmunk derives mass from area times density, so both get a floor: the smallest box still
// weighs 0.01 * 0.01 * 1e-4 = 1e-8, not zero.
constexpr float kMinimumSide = 0.01f;
constexpr float kMinimumDensity = 1e-4f;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

Vec2 centreOf(const Node* node) {
    const Size& size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}
}  // namespace

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material) {
    auto* body = new PhysicsBody(size, material, false);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createNodeBox(const PhysicsMaterial& material) {
    auto* body = new PhysicsBody(Size(), material, true);
    body->autorelease();
    return body;
}

// The body starts without mass or moment, which come from the shape's density. A body sized by its
// node has no shape until onAttached.
PhysicsBody::PhysicsBody(const Size& size, const PhysicsMaterial& material, bool sizedByNode)
    : size_(size), material_(material), sizedByNode_(sizedByNode), body_(cpBodyNew(0.0, 0.0)) {
    cpBodySetUserData(body_, this);
    if (!sizedByNode_) {
        makeShape();
    }
}

// The space still refers to the shape and body while joined, so leaving the world comes before
// freeing either.
PhysicsBody::~PhysicsBody() {
    leaveWorld();
    if (shape_ != nullptr) {
        cpShapeFree(shape_);
    }
    cpBodyFree(body_);
}

void PhysicsBody::makeShape() {
    size_ = Size(std::max(size_.width, kMinimumSide), std::max(size_.height, kMinimumSide));
    material_.density = std::max(material_.density, kMinimumDensity);
    shape_ = cpBoxShapeNew(body_, size_.width, size_.height, 0.0);
    cpShapeSetDensity(shape_, material_.density);
    cpShapeSetElasticity(shape_, material_.restitution);
    cpShapeSetFriction(shape_, material_.friction);
    // The world's collision callbacks find their PhysicsBody through this pointer.
    cpShapeSetUserData(shape_, this);
}

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == isDynamic()) {
        return;
    }
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    if (!dynamic && world_ != nullptr) {
        // The static index keeps the box where the last step left it; the node may have moved it.
        cpSpaceReindexShapesForBody(world_->space_, body_);
    }
}

bool PhysicsBody::isDynamic() const {
    return cpBodyGetType(body_) == CP_BODY_TYPE_DYNAMIC;
}

Vec2 PhysicsBody::getVelocity() const {
    const cpVect v = cpBodyGetVelocity(body_);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// Ignored while static, so a velocity set before setDynamic(true) is lost.
void PhysicsBody::setVelocity(const Vec2& velocity) {
    if (isDynamic()) {
        cpBodySetVelocity(body_, cpv(velocity.x, velocity.y));
    }
}

void PhysicsBody::removeFromWorld() {
    // The node may hold the last reference; this one keeps the object alive until the call
    // returns.
    RefPtr<PhysicsBody> keep(this);
    if (node_ != nullptr) {
        node_->removePhysicsBody();
    } else {
        leaveWorld();
    }
}

// A body serves one node at a time, so it is first taken off the previous one. A missing shape is
// made here, once, from content size times absolute scale: 100 x 40 scaled by -0.5 and 2 gives 50
// x 80. Later scaling does not resize it.
void PhysicsBody::onAttached(Node* node) {
    if (node_ != nullptr && node_ != node) {
        node_->removePhysicsBody();
    }
    node_ = node;
    if (shape_ == nullptr) {
        size_ = Size(node->getContentSize().width * std::fabs(node->getScaleX()),
                     node->getContentSize().height * std::fabs(node->getScaleY()));
        makeShape();
    }
}

void PhysicsBody::onDetached(Node* node) {
    if (node == node_) {
        leaveWorld();
        node_ = nullptr;
    }
}

// The nearest PhysicsScene above the node decides; the search ends there even if it has no world.
void PhysicsBody::onNodeEnter(Node* node) {
    for (Node* p = node->getParent(); p != nullptr; p = p->getParent()) {
        if (auto* scene = dynamic_cast<PhysicsScene*>(p)) {
            if (PhysicsWorld* world = scene->getPhysicsWorld()) {
                joinWorld(world);
            }
            return;
        }
    }
}

void PhysicsBody::onNodeExit(Node* /*node*/) {
    leaveWorld();
}

void PhysicsBody::onNodeMoved(Node* /*node*/) {
    // movingNode_ filters out the moves moveNodeToBody makes itself, which would otherwise be
    // written back into the body.
    if (world_ != nullptr && !movingNode_) {
        teleportToNode();
        if (!isDynamic()) {
            // Without this the static index keeps the old box and what rests on it falls through.
            cpSpaceReindexShapesForBody(world_->space_, body_);
        }
    }
}

void PhysicsBody::joinWorld(PhysicsWorld* world) {
    if (world == world_) {
        return;
    }
    leaveWorld();
    world_ = world;
    teleportToNode();  // before adding, so the space indexes the box where it is
    world->add(this);
    // Joining and leaving each raise the count. A queued contact recorded at 3 is dropped if the
    // body has left and rejoined since, as the count is then 5.
    ++membership_;
}

void PhysicsBody::leaveWorld() {
    if (world_ == nullptr) {
        return;
    }
    world_->remove(this);
    world_ = nullptr;
    ++membership_;
}

// Needs world_ and node_ set. The box centre is taken in the parent's space, then through world
// space into the origin's when the parent is another node. Angles change unit and sign: a rotation
// of 90 becomes about -1.571 radians.
void PhysicsBody::teleportToNode() {
    const Node* origin = world_->getOrigin();
    Vec2 centre = node_->getNodeToParentTransform().apply(centreOf(node_));
    if (node_->getParent() != origin && node_->getParent() != nullptr) {
        centre = origin->convertToNodeSpace(node_->getParent()->convertToWorldSpace(centre));
    }
    cpBodySetPosition(body_, cpv(centre.x, centre.y));
    cpBodySetAngle(body_, -node_->getRotation() / kDegreesPerRadian);
}

void PhysicsBody::moveNodeToBody() {
    const cpVect p = cpBodyGetPosition(body_);
    Vec2 centre(static_cast<float>(p.x), static_cast<float>(p.y));
    Node* parent = node_->getParent();
    if (parent != world_->getOrigin() && parent != nullptr) {
        centre = parent->convertToNodeSpace(world_->getOrigin()->convertToWorldSpace(centre));
    }
    movingNode_ = true;
    // Rotation goes first because the offset below depends on it. For an unrotated, unscaled 100 x
    // 40 node anchored at its lower left corner the offset is (50, 20), so a body at (200, 100)
    // puts the node at (150, 80).
    node_->setRotation(static_cast<float>(-cpBodyGetAngle(body_) * kDegreesPerRadian));
    // Where the rotated node puts its centre relative to its position (zero when centred).
    const Vec2 offset =
        node_->getNodeToParentTransform().apply(centreOf(node_)) - node_->getPosition();
    node_->setPosition(centre - offset);
    movingNode_ = false;
}

// Both sides must accept: categories 1 and 2 with collision masks 2 and 1 collide, but changing
// the second mask to 4 lets them pass through each other.
bool PhysicsBody::collidesWith(const PhysicsBody& other) const {
    return (categoryBits_ & other.collisionBits_) != 0 &&
           (other.categoryBits_ & collisionBits_) != 0;
}

// One interested side is enough, and the collision masks play no part, so bodies that pass through
// each other can still report.
bool PhysicsBody::reportsContactWith(const PhysicsBody& other) const {
    return (categoryBits_ & other.contactTestBits_) != 0 ||
           (other.categoryBits_ & contactTestBits_) != 0;
}

PhysicsBody* physicsBodyOf(const Node* node) {
    return node != nullptr ? dynamic_cast<PhysicsBody*>(node->getPhysicsBody()) : nullptr;
}

}  // namespace engine
