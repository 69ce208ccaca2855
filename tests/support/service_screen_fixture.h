// Fixture for tests of the online service's screens: a running empty scene on a chosen visible
// size (320 x 480 points unless told), the player service on loopback seeded with forty players,
// the client configured for it, and a player's helpers (confirm, find, tap, read a label or the
// picture a node shows). Each test has its own store, so each registers its own player.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/platform/headless/headless_driver.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace stackvale::test {

class ServiceScreenTest : public EngineTest {
  protected:
    /// Players the service is seeded with.
    static constexpr int kSeededPlayers = 40;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// A new running scene on a screen of `visible` points.
    engine::Scene* showScene(const engine::Size& visible);
    /// Registers and confirms this test's player; false when the service did not.
    bool confirmPlayer();

    /// Runs frames until `done` holds, for at most `seconds` of wall-clock time.
    bool waitFor(const std::function<bool()>& done, double seconds = 5.0) {
        return runFramesUntil(done, seconds);
    }
    /// The first node of the running scene with the name, or none.
    engine::Node* find(const std::string& name) const { return driver_.findByName(name); }
    /// The first node with the name under `root`, or none.
    static engine::Node* findUnder(engine::Node* root, const std::string& name);
    /// Taps the centre of the named node; false when there is none.
    bool tap(const std::string& name);
    /// The text of a label (empty when `node` is none or not a label).
    static std::string textOf(engine::Node* node);
    /// The picture a sprite or button shows now; empty for none.
    static std::string pictureOf(engine::Node* node);

    static PlayerServiceFixture* service_;
    engine::HeadlessDriver driver_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace stackvale::test
