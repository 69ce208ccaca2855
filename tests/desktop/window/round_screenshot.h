// Pictures of a stacking round for a person to look at, taken in a real window: the autoplay bot
// plays the round to the moment wanted as fast as the machine allows (frames drawn into the
// headless queue), then the window draws that frame and keeps it as
// build/<preset>/screenshots/<file>.png.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "desktop/ads_standin/desktop_ad_network.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "flow/scene_flow.h"
#include "tests/desktop/window/window_screenshot_runner.h"

namespace stackvale::test {

/// Launches the round `scene` and plays it headless with the bot of `autoplay` (as on the command
/// line) until `ready` holds for the running scene; the window then draws it.
class RoundShotApp : public engine::ApplicationDelegate {
  public:
    RoundShotApp(SceneId scene, std::string autoplay, std::function<bool(engine::Scene&)> ready)
        : scene_(scene), autoplay_(std::move(autoplay)), ready_(std::move(ready)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    bool reached() const { return reached_; }

  private:
    SceneId scene_;
    std::string autoplay_;
    std::function<bool(engine::Scene&)> ready_;
    bool reached_ = false;
};

/// `ready` for a round of type Round: false while another scene runs.
template <class Round>
std::function<bool(engine::Scene&)> whenRound(std::function<bool(const Round&)> ready) {
    return [ready](engine::Scene& scene) {
        const auto* round = dynamic_cast<const Round*>(&scene);
        return round != nullptr && ready(*round);
    };
}

/// A condition that holds `frames` frames after `condition` first held.
template <class Round>
std::function<bool(const Round&)> after(std::function<bool(const Round&)> condition, int frames) {
    auto since = std::make_shared<int>(-1);
    return [condition, frames, since](const Round& round) {
        if (*since < 0 && condition(round)) {
            *since = 0;
        }
        return *since >= 0 && ++*since >= frames;
    };
}

/// The round's log has the popup `name`.
bool popupOpened(const char* name);

/// A fixed seed, a fixed clock and the desktop advert network filling every load.
class RoundScreenshotTest : public WindowScreenshotTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs `app` in a 540 x 960 window that keeps its first drawn frame as `file`.png under
    /// the screenshots folder, and checks the picture.
    void takeScreenshot(const std::string& file, RoundShotApp& app);

    DesktopAdNetwork network_{1.0};
};

}  // namespace stackvale::test
