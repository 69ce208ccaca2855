// The turning "hub/loading_indicator.png" a video button carries while no rewarded video is
// loaded: a square as high as the button, centred on it, tag 1001, turning 180 degrees a second.
#pragma once

namespace engine {
class Node;
}  // namespace engine

/// Tag of the indicator on its button.
constexpr int kLoadingIndicatorTag = 1001;

/// Puts the indicator on `button` (a child, so it scales with it).
void addLoadingIndicator(engine::Node* button);
/// Takes the indicator off `button`, if it has one.
void removeLoadingIndicator(engine::Node* button);
