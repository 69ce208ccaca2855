// The game's side of the platform's application object. A front end (the SDL desktop window, and
// later Android) creates the view, then calls these at launch and whenever the app goes to the
// background or comes back. The game implements it once and knows nothing of the platform.
#pragma once

#include <string>

namespace engine {

/// Bits of the drawing surface the platform asks for before it creates the view.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamples = 0;  ///< 0: no multisampling
};

class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;

    /// Asked before the view exists.
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    /// The view's title; empty leaves the front end's own.
    virtual std::string viewTitle() const { return {}; }
    /// The view exists and the director knows its frame size: set up and run the first scene.
    /// False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app lost the screen (minimised, focus lost, phone call).
    virtual void applicationDidEnterBackground() = 0;
    /// The app has the screen again.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
