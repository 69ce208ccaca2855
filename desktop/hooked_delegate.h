// The program's application delegate: the game's own, with the run hooks' launch step after the
// game's launch. Both front ends (desktop and browser) run the game through it.
#pragma once

#include "desktop/desktop_options.h"
#include "desktop/desktop_setup.h"
#include "engine/platform/application.h"

class HookedDelegate : public engine::ApplicationDelegate {
  public:
    HookedDelegate(engine::ApplicationDelegate& game, const DesktopRunHooks& hooks,
                   const DesktopOptions& options)
        : game_(game), hooks_(hooks), options_(options) {}

    engine::SurfaceAttributes surfaceAttributes() const override {
        return game_.surfaceAttributes();
    }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { game_.applicationDidEnterBackground(); }
    void applicationWillEnterForeground() override { game_.applicationWillEnterForeground(); }

  private:
    engine::ApplicationDelegate& game_;
    const DesktopRunHooks& hooks_;
    const DesktopOptions& options_;
};

/// Points the game at the service settings file `file` (empty: the one the environment names)
/// and says on stderr when that file is unusable; the service's address when it is usable.
std::string useServiceSettings(const std::string& file);
