// What a node can carry besides children: the physics body is the one kind. The scene graph knows
// only this interface and keeps it told of the node's life and moves, so engine/scene never
// depends on the physics.
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

class NodeAttachment : public Ref {
  public:
    /// The node took the attachment (and retains it).
    virtual void onAttached(Node* node) = 0;
    /// The node let it go (removed, replaced, or the node is being freed): forget the node.
    virtual void onDetached(Node* node) = 0;
    /// The node joined a running scene.
    virtual void onNodeEnter(Node* node) = 0;
    /// The node left its running scene.
    virtual void onNodeExit(Node* node) = 0;
    /// The node's position or rotation was set.
    virtual void onNodeMoved(Node* node) = 0;
};

}  // namespace engine
