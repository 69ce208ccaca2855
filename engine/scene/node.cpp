/*
 * Keeps a tree of retained children and carries position, colour, opacity and life cycle through
 * it. Transforms are cached per node and multiplied up the parent chain or, when drawing, handed
 * down by visit; colour and opacity are pushed down to the children as soon as they change.
 * Entering resumes the node's timers, actions and listeners and exiting pauses them, while cleanup
 * removes them for good. Callbacks may change the tree, so the life-cycle methods walk retained
 * copies; visit walks the live list.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <utility>

#include "engine/actions/action_manager.h"
#include "engine/base/scheduler.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/render_queue.h"
#include "engine/scene/director.h"

namespace engine {
namespace {
uint64_t nextOrderOfArrival = 1;
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A node freed without clean-up (never shown, say) must not leave timers or listeners
    // keyed by its address for a later node to inherit.
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    setPhysicsBody(nullptr);
    // Children may outlive this node if others retain them, so their parent pointer must not
    // dangle.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- hierarchy ------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // A child that has a parent is refused, not moved: remove it from the old one first.
    if (child == nullptr || child->parent_ != nullptr) {
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenOrderDirty_ = true;
    markDrawChanged();
    // Inherited values are set before onEnter, so the child sees its displayed colour and opacity
    // there.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) {
        child->onEnter();
    }
}

// Looks at direct children in the list's present order. Sorting rearranges that list, so which of
// several equal tags comes first can change after a visit.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) {
    if (tag_ == tag) {
        return this;
    }
    for (Node* child : children_) {
        if (Node* found = child->findDescendantByTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) {
    if (name_ == name) {
        return this;
    }
    for (Node* child : children_) {
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) {
        detachChild(child, cleanup);
    }
}

// Exit and clean-up come while parent_ is still set, so the child's callbacks can reach it. With
// cleanup false, its timers, actions and listeners stay paused and resume if the child is added to
// a running node again.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // its onExit may remove it already
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have removed siblings (or the child itself): look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    child->parent_ = nullptr;
    children_.erase(it);
    child->release();
    markDrawChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Tests the list anew each time, because a child's onExit may remove or add others. Starting
    // at the back spares the erase from shifting the rest.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

void Node::setLocalZOrder(int z) {
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // A new arrival number puts the child after its equals: with a, b and c all at z 0, reordering
    // a to 0 draws b, c, a.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenOrderDirty_ = true;
    markDrawChanged();
}

const std::vector<Node*>& Node::getSortedChildren() {
    if (childrenOrderDirty_) {
        // Sorts in place, and only when asked after a change. std::sort is not stable, so the
        // arrival order has to be part of the comparison.
        std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
            return a->localZOrder_ < b->localZOrder_ ||
                   (a->localZOrder_ == b->localZOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
        });
        childrenOrderDirty_ = false;
    }
    return children_;
}

void Node::markDrawChanged() {
    drawChanged_ = true;
    // Stops at the first ancestor already marked, relying on those above it being marked as well.
    // Code that clears these flags must therefore not clear a node's flag while one further down
    // the same branch stays set.
    for (Node* ancestor = parent_; ancestor != nullptr && !ancestor->descendantChanged_;
         ancestor = ancestor->parent_) {
        ancestor->descendantChanged_ = true;
    }
}

// --- geometry -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
    if (attachment_ != nullptr) {
        attachment_->onNodeMoved(this);
    }
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}
void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
    if (attachment_ != nullptr) {
        attachment_->onNodeMoved(this);
    }
}

// --- opacity and colour ---------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    const bool parentCascades = parent_ != nullptr && parent_->cascadeOpacity_;
    updateDisplayedOpacity(parentCascades ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: 128 under 128 gives 16384 / 255 = 64. An own opacity of 255
    // passes the parent's value unchanged.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    markDrawChanged();
    // A node that does not cascade hands down 255, so its children show their own opacity.
    const uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    const bool parentCascades = parent_ != nullptr && parent_->cascadeColor_;
    updateDisplayedColor(parentCascades ? parent_->displayedColor_ : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Worked out per channel, with white as the neutral value: 200 under 128 gives 25600 / 255 =
    // 100.
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<uint8_t>(color_.b * parentColor.b / 255));
    markDrawChanged();
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) {
        child->updateDisplayedColor(passed);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Setting the same opacity again recomputes the subtree under the new rule.
    setOpacity(opacity_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    setColor(color_);
}

// --- transforms -----------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        const Vec2 anchor = getAnchorPointInPoints();
        // Read from right to left: move the anchor to the origin, scale, rotate, then move to the
        // position, so the anchor point lands on position_. With anchor (50, 50), scale 2, no
        // rotation and position (100, 100), node point (0, 0) goes to (-50, -50), then (-100,
        // -100), then (0, 0).
        transform_ = AffineTransform::translation(position_.x, position_.y) *
                     AffineTransform::rotationClockwise(rotation_) *
                     AffineTransform::scaling(scaleX_, scaleY_) *
                     AffineTransform::translation(-anchor.x, -anchor.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A node scaled to zero has no inverse and contains no point. Otherwise the test is made in
    // node space, so rotation needs no special case.
    return toWorld.isInvertible() &&
           Rect(Vec2::zero(), contentSize_).containsPoint(toWorld.inverse().apply(worldPoint));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Relative to the anchor: with the anchor at (50, 50), node-space (30, 40) becomes (-20, -10).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(
        Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set first, so that timers, actions or children added by the callbacks below start running at
    // once.
    running_ = true;
    if (attachment_ != nullptr) {
        attachment_->onNodeEnter(this);
    }
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
    // A child may remove siblings from onEnter; walk a retained copy.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        // Skips a child taken away meanwhile, and one already entered because a sibling's callback
        // removed and added it again.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Cleared first: a child added during the exit is then not entered.
    running_ = false;
    if (attachment_ != nullptr) {
        attachment_->onNodeExit(this);
    }
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        if (child->running_) {
            child->onExit();
        }
    }
}

// Unlike onExit, this reaches children whether running or not, as paused timers and actions have
// to go too.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        child->cleanup();
    }
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // The last argument starts the action paused on a node that is not running; onEnter resumes
    // it.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling -----------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // The callback holds a bare this pointer, so it must not outlive the node; both cleanup and
    // the destructor unschedule it.
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, [this](float dt) { update(dt); }, 0, !running_);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay,
                                                      !running_, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

// --- attachment -----------------------------------------------------------------------------

void Node::setPhysicsBody(NodeAttachment* body) {
    if (body == attachment_) {
        return;
    }
    // The field is emptied before onDetached, so a callback that looks at the node finds no body;
    // the old one is released only after that call.
    if (NodeAttachment* old = std::exchange(attachment_, nullptr)) {
        old->onDetached(this);
        old->release();
    }
    if (body == nullptr) {
        return;
    }
    body->retain();
    attachment_ = body;
    body->onAttached(this);
    // A running node has had its onEnter already, so the body is told here instead.
    if (running_) {
        body->onNodeEnter(this);
    }
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!visible_) {
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // This refers to the live list, so draw and the children's visits must not add, remove or
    // reorder children of this node.
    const std::vector<Node*>& children = getSortedChildren();
    std::size_t i = 0;
    // Children below z 0 are drawn first, hence behind this node; the second loop goes on from the
    // same i. With children at z -1, 0 and 2 the order is -1, the node itself, 0, 2.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->visit(queue, toWorld);
    }
    draw(queue, toWorld);
    for (; i < children.size(); ++i) {
        children[i]->visit(queue, toWorld);
    }
}

}  // namespace engine
