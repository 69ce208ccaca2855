/*
 * Draws a node's children through the shape of a stencil node. The stencil is held apart from the
 * children, so enter, exit and cleanup are passed on to it by hand. A visit queues the stencil's
 * drawing, then the content, between begin and end marks; without a stencil the node draws
 * unclipped.
 */
#include "engine/render/clipping_node.h"

#include "engine/render/render_queue.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    // Swapping on a running node must exit the old stencil and enter the new one, since this
    // node's own onEnter has already passed.
    if (stencil_ && isRunning()) {
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (!stencil_) {
        Node::visit(queue, parentToWorld);
        return;
    }
    queue.beginStencil(alphaThreshold_, inverted_);
    // The stencil is placed in this node's space, so it moves with the node as a child would.
    stencil_->visit(queue, parentToWorld * getNodeToParentTransform());
    queue.beginStencilContent();
    Node::visit(queue, parentToWorld);
    queue.endStencil();
}

}  // namespace engine
