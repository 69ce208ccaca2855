// The root of what the director shows. Anchored at (0, 0), sized to the design resolution.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
