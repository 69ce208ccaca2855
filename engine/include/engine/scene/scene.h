// The root of what the director shows. Anchored at (0, 0), sized to the design resolution.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    /// The view took a new size (window resized, phone rotated): the director's visible size
    /// and origin already follow it. A scene laid out from them lays itself out again here.
    virtual void onFrameSizeChanged() {}

  protected:
    Scene() = default;
};

}  // namespace engine
