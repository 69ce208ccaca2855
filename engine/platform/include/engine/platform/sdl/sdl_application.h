// The desktop front end: a resizable portrait SDL window with an SDL renderer, the frame loop at
// the director's frame interval, and the input translated for the engine. A resize gives the
// director the new frame size, so the picture is covered and cropped again, never stretched. The
// game's application delegate is called at launch and when the window goes to the background and
// back.
//
//   MyDelegate delegate;
//   engine::SdlApplication app(delegate, options);
//   return app.run();
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/dispatcher_input_sink.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_window_parts.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlApplicationOptions {
    std::string title = "Stackvale";
    /// Window size in screen coordinates; zero: a phone's shape (9 : 19.5) fitted to the
    /// display's usable area.
    Size windowSize{};
    /// When set, the window's picture is written here as PNG after `screenshotFrames` frames and
    /// the program ends. Frames then advance by exactly one frame interval, without waiting.
    std::string screenshotPath;
    int screenshotFrames = 30;
    /// Called once the screenshot is written, while its scene still runs: checks of the picture
    /// may look at the nodes that drew it.
    std::function<void()> afterScreenshot;
    /// Opens the sound device (the game stays silent without one).
    bool sound = true;
    /// When set, gives each frame's step from the one measured, just before the frame runs (a
    /// recorded run played back, say).
    std::function<double(double measured)> frameStep;
    /// Whether the window's mouse, touches and keys reach the game (not while a recorded run
    /// plays its own).
    bool playerInput = true;
};

class SdlApplication {
  public:
    SdlApplication(ApplicationDelegate& delegate, SdlApplicationOptions options);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    /// Opens the window, launches the game and runs frames until the window closes or quit() is
    /// called; returns the process exit status.
    int run();
    /// Ends the loop after the current frame.
    void quit() { quitRequested_ = true; }
    /// When a screenshot was asked for, takes it at the end of the current frame instead of
    /// after the set number of frames (a run that ends on a condition of its own).
    void screenshotThisFrame() { screenshotNow_ = true; }

    /// The application running now; none outside run().
    static SdlApplication* getRunning();
    SDL_Window* getWindow() const { return windowParts_.window; }
    SDL_Renderer* getRenderer() const { return windowParts_.renderer; }
    /// Frames run since launch.
    unsigned long long getFrameCount() const { return frames_; }
    bool isInBackground() const { return inBackground_; }

  private:
    bool openWindow();
    void closeWindow();
    void processEvents();
    void handleWindowEvent(int windowEvent);
    /// Gives the director and the input the window's size now.
    void takeViewSize();
    /// The size to open the window at and where, in screen coordinates.
    Rect windowPlace() const;
    void updateBackground();

    ApplicationDelegate& delegate_;
    SdlApplicationOptions options_;
    DispatcherInputSink inputSink_;  ///< before input_, which sends to it
    SdlInputTranslator input_;
    SdlWindowParts windowParts_;
    bool quitRequested_ = false;
    bool screenshotNow_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool inBackground_ = false;
    unsigned long long frames_ = 0;
};

}  // namespace engine
