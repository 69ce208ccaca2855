// Fitting pictures and buttons to sizes in layout units, either by a uniform scale (the node
// keeps its content size, as buttons need for their touch area) or by resizing a sprite's content.
// A node without a size (a missing picture) is left as it is.
#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// Scales `node` uniformly so that it stands `height` points high.
void scaleToHeight(engine::Node* node, float height);
/// Scales `node` uniformly so that it is `width` points wide.
void scaleToWidth(engine::Node* node, float width);
/// Gives `sprite` a content size `width` wide, as high as its proportions ask.
void sizeToWidth(engine::Sprite* sprite, float width);
