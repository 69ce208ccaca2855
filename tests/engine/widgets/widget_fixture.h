// Shared set-up of the widget tests: a running scene, a finger, and a texture cache that is left
// with no missing pictures and emptied afterwards.
#pragma once

#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"
#include "tests/support/solid_picture.h"
#include "tests/support/touch_input.h"

namespace stackvale::test {

class WidgetTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene_ = nullptr;
    Finger finger_;
};

}  // namespace stackvale::test
