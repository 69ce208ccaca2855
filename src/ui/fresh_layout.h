// Scenes that lay themselves out from the visible area when they start answer a new screen size
// (a window resized, a phone turned) by giving way to a fresh copy of themselves, laid out for
// the new size. A window dragged to size sends many sizes: only the last, once settled, counts.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

/// From `scene`'s onFrameSizeChanged: once the size has settled, replaces `scene` by what
/// `createFresh` makes, if `mayReplace` says nothing open would be lost.
void layOutAfreshWhenSettled(engine::Scene* scene, std::function<bool()> mayReplace,
                             std::function<engine::Scene*()> createFresh);
