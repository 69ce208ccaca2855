// Shared set-up of the widget tests: a running scene, a headless driver for touches and typing, and
// a texture cache that is left with no missing pictures and emptied afterwards.
#pragma once

#include "engine/platform/headless/headless_driver.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"
#include "tests/support/solid_picture.h"

namespace stackvale::test {

class WidgetTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene_ = nullptr;
    engine::HeadlessDriver driver_;
};

}  // namespace stackvale::test
