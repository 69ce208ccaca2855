// Shared set-up of the widget tests: a running scene and solid pictures kept in the texture cache
// under made-up keys, so widgets can load them by name.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"
#include "tests/support/touch_input.h"

namespace stackvale::test {

class WidgetTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// A `width` × `height` picture of one colour, cached under `key`; returns the key.
    static std::string solidPicture(const std::string& key, int width, int height, const engine::Color4B& colour);

    engine::Scene* scene_ = nullptr;
    Finger finger_;
};

}  // namespace stackvale::test
