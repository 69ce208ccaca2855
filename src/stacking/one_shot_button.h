// A popup's button that acts once: it clicks, turns itself off for good (so fast taps act once)
// and calls its action. The danger popup's continue and the build-tower result's button use it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

/// A one-shot button of `picture` named `name`, `height` high at `at` on `panel`; none when the
/// picture cannot be loaded.
engine::Button* addOneShotButton(engine::Node* panel, const std::string& picture,
                                 const std::string& name, float height, const engine::Vec2& at,
                                 std::function<void()> onPress);
