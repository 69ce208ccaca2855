// Fixture for tests of the game's shared screen pieces: a running empty scene, the store loaded
// from a fresh writable directory, a headless driver, and a check that every picture asked for
// exists among the generated assets.
#pragma once

#include "engine/platform/headless/headless_driver.h"
#include "tests/support/headless_env.h"

namespace engine {
class Scene;
}  // namespace engine

namespace stackvale::test {

class GameSceneTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene_ = nullptr;
    engine::HeadlessDriver driver_;
};

}  // namespace stackvale::test
