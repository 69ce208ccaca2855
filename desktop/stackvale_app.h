// The desktop program's application delegate: the game's launch, then straight into a quick game;
// the frame loop stops while the window is in the background and restarts when it comes back.
#pragma once

#include "engine/platform/application.h"

class StackvaleApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
