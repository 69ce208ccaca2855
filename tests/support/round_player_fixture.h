// Fixture for scene tests of a stacking round (the quick game or the build-tower round): a
// 540 x 960 screen (180 x 320 points visible), the store loaded from a fresh writable directory,
// the desktop advert network at a chosen fill rate, and a player's helpers (drop the floor, find
// and tap a node, wait for the next floor) that act on whichever round is running.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop/ads_standin/desktop_ad_network.h"
#include "engine/platform/headless/headless_driver.h"
#include "stacking/stacking_round_scene.h"
#include "tests/support/headless_env.h"

namespace stackvale::test {

class RoundPlayerTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Installs the desktop advert network: with `fillRate` 1 every load finds an advert a
    /// second after it is asked for.
    void installAdNetwork(double fillRate);
    /// Runs `scene` as the first scene and lets one frame pass.
    void runFirstScene(engine::Scene* scene);
    /// The stacking round running now, or none.
    StackingRoundScene* runningRound() const;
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
    /// Waits until the round's log holds `landings` landings.
    bool waitForLanding(std::size_t landings, double seconds = 20.0);
    /// Waits for the advert now being shown and lets it run to its end.
    bool watchVideo();
    /// Waits for the advert now being shown and closes it at once, before its reward.
    bool closeVideoEarly();
    /// Taps the centre of the named node of the running scene; false when there is none.
    bool tapNode(const std::string& name);
    engine::Node* findNode(const std::string& name) const { return driver_.findByName(name); }

    engine::HeadlessDriver driver_;
    std::unique_ptr<DesktopAdNetwork> network_;
};

}  // namespace stackvale::test
