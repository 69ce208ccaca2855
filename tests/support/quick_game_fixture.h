// Fixture for scene tests of the quick game: a 540 x 960 screen (180 x 320 points visible), the
// store loaded from a fresh writable directory, the desktop advert network at a chosen fill rate,
// and a player's helpers (drop the floor, find and tap a node, wait for the next floor).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/desktop/desktop_ad_network.h"
#include "engine/platform/headless/headless_driver.h"
#include "stacking/game_play_scene.h"
#include "tests/support/headless_env.h"

namespace stackvale::test {

class QuickGameTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts a quick game; with `fillRate` 1 a rewarded video is loaded a second later.
    GamePlayScene* startGame(double fillRate = 1.0);
    /// The quick game running now (a new one after the round has left for the menu).
    GamePlayScene* running() const;
    bool runUntil(const std::function<bool()>& done, double seconds);
    void runSeconds(double seconds) { driver_.advance(seconds); }

    /// Waits until the crane carries a floor that may be dropped.
    bool waitForFloor(double seconds = 20.0);
    /// Waits for a floor, then taps when the drop will fall `offset` points right of the
    /// tower's top (0: dead centre).
    bool dropAt(float offset, double seconds = 20.0);
    /// Drops well clear of the tower, so the floor falls out.
    bool dropToFall(double seconds = 20.0);
    /// Drops at the centre and waits until the landing is scored.
    bool landPerfectly();
    /// Waits until the tower has settled and the crane has its next floor (or the step changed).
    bool waitForLanding(std::size_t landings, double seconds = 20.0);
    /// Taps the centre of the named node of the running scene; false when there is none.
    bool tapNode(const std::string& name);
    engine::Node* findNode(const std::string& name) const { return driver_.findByName(name); }

    engine::HeadlessDriver driver_;
    std::unique_ptr<DesktopAdNetwork> network_;
    GamePlayScene* game_ = nullptr;
};

}  // namespace stackvale::test
