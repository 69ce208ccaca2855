// The scene-graph node: position, anchor, size, scale, rotation, visibility, opacity and colour,
// tag and name, local z-order, parent and children, space conversions, and the node's actions and
// schedules. Every visible kind (sprite, label, layer, ...) derives from it.
//
// Position is where the anchor sits in the parent. Rotation is in degrees, clockwise positive.
// Children draw in ascending local z-order, ties in the order they were added; children with a
// negative z draw before the node's own content. Opacity and colour cascade to children.
// A node may carry one physics body through the NodeAttachment interface (see the attachment
// section below); engine/physics defines the body.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node_attachment.h"

namespace engine {

class Action;
class RenderQueue;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    /// An empty node, autoreleased.
    static Node* create();
    /// Set-up after allocation; false means the node is unusable.
    virtual bool init() { return true; }

    // --- hierarchy -------------------------------------------------------------------------
    /// Adds a child (retained) with its current z-order, or the given one.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree, this node included.
    Node* findDescendantByTag(int tag);
    Node* findDescendantByName(const std::string& name);
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /// With clean-up the child's actions, schedules and listeners stop, for its whole subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    /// Children in drawing order (ascending z, then order of arrival).
    const std::vector<Node*>& getSortedChildren();

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    /// Uniform scale; getScale() reports the x scale.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) {
        visible_ = visible;
        markDrawChanged();
    }
    bool isVisible() const { return visible_; }

    // --- opacity and colour ----------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    /// Own opacity times the cascaded opacity of the parents.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- transforms ------------------------------------------------------------------------
    /// Node space (origin at the bottom left of the content) to parent space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverse();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// Whether a world point falls on the content rectangle; a node squashed flat covers none.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle in parent space.
    Rect getBoundingBox() const;

    // --- life cycle ------------------------------------------------------------------------
    /// Called when the node joins a running scene; resumes its actions, schedules and listeners.
    virtual void onEnter();
    /// Called when the node leaves a running scene; pauses them.
    virtual void onExit();
    /// Stops actions, schedules and listeners of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---------------------------------------------------------------------------
    /// Starts the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------------------------
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    /// Calls `callback` every `interval` seconds (0: every frame), `repeat` more times after the
    /// first (kRepeatForever: without end), first after `delay`.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key) {
        schedule(callback, interval, kRepeatForever, 0.f, key);
    }
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key) {
        schedule(callback, 0.f, 0, delay, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- attachment ------------------------------------------------------------------------
    // The node retains its body, tells it when it enters or leaves a running scene and when its
    // position or rotation is set, and lets it go when removed, replaced or freed. Pass a
    // PhysicsBody (engine/physics/physics_body.h); physicsBodyOf(node) there reads it back typed.
    /// Attaches a physics body, replacing (and letting go) any earlier one; null removes it.
    void setPhysicsBody(NodeAttachment* body);
    /// The attached body, or null.
    NodeAttachment* getPhysicsBody() const { return attachment_; }
    /// Lets the body go: it leaves its world and, unless retained elsewhere, is freed.
    void removePhysicsBody() { setPhysicsBody(nullptr); }

    // --- drawing ---------------------------------------------------------------------------
    /// Draws the subtree: negative-z children, own content, then the other children.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld);
    /// Draws the node's own content with the given node-to-world transform.
    virtual void draw(RenderQueue& /*queue*/, const AffineTransform& /*nodeToWorld*/) {}

    // --- change marks, for a node that keeps what its children drew -----------------------
    /// Set when something that changes how this node draws changes (its geometry, visibility,
    /// colour, children or their order, a sprite's picture), until cleared.
    bool isDrawChanged() const { return drawChanged_; }
    /// Set when a node anywhere under this one is marked, until cleared.
    bool isDescendantChanged() const { return descendantChanged_; }
    /// Clears both marks; whoever clears a node's marks also clears those of the nodes under it
    /// whose drawing it keeps, or a change there stops short of it.
    void clearChangeMarks() { drawChanged_ = descendantChanged_ = false; }

  protected:
    Node();
    ~Node() override;

    /// Recomputes displayed opacity and colour from the parent's, down the subtree.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    /// Marks this node changed and every ancestor as having a changed descendant (up to the
    /// first one already marked so).
    void markDrawChanged();

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() {
        transformDirty_ = true;
        markDrawChanged();
    }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool childrenOrderDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    bool running_ = false;
    bool drawChanged_ = true;
    bool descendantChanged_ = false;
    NodeAttachment* attachment_ = nullptr;
};

}  // namespace engine
