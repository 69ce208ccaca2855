// The engine gallery's application delegate: a 360 x 640 design area (covering the window) that
// shows the gallery scene. Stops and restarts the frame loop with the app's visibility.
#pragma once

#include "engine/platform/application.h"

class GalleryApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
