/*
 * Derives a scale or a content size from the node's own content size, skipping a side of zero,
 * which would divide by zero.
 */
#include "ui/node_sizing.h"

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

void scaleToHeight(engine::Node* node, float height) {
    const float own = node->getContentSize().height;
    if (own > 0.f) {
        node->setScale(height / own);
    }
}

void scaleToWidth(engine::Node* node, float width) {
    const float own = node->getContentSize().width;
    if (own > 0.f) {
        node->setScale(width / own);
    }
}

void sizeToWidth(engine::Sprite* sprite, float width) {
    const engine::Size own = sprite->getContentSize();
    if (own.width > 0.f) {
        // A 200 x 100 sprite asked for width 50 becomes 50 x 25.
        sprite->setContentSize(engine::Size(width, width * own.height / own.width));
    }
}
