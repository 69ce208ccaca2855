// The game's application object: at launch it fixes the frame rate and the screen scaling and
// runs the splash; in the background the frame loop stops, and it restarts on return.
#pragma once

#include <string>

#include "engine/platform/application.h"

class GameApp : public engine::ApplicationDelegate {
  public:
    /// The window or view title.
    static constexpr const char* kViewTitle = "Stackvale";

    /// 8-bit RGBA, 24-bit depth, 8-bit stencil, no multisampling.
    engine::SurfaceAttributes surfaceAttributes() const override;
    std::string viewTitle() const override { return kViewTitle; }
    /// 1/60 s frames, the 480 × 320 design covering the screen, the content scale by the frame's
    /// height, the scene flow, then the splash.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop (sound goes on).
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop.
    void applicationWillEnterForeground() override;
};
