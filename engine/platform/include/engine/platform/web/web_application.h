// The browser front end: the page's canvas as an SDL window drawn through WebGL, frames handed
// out by the browser (one per display refresh), and the same input translation as the desktop.
// The canvas fills the page; whenever the page is resized or the phone rotated the director gets
// the new frame size. A hidden page (another tab, the phone locked) sends the game to the
// background as a desktop window losing focus does.
//
//   engine::WebApplication app(delegate, options);
//   app.start();   // returns at once; the browser runs the frames from then on
#pragma once

#include <functional>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/sdl/dispatcher_input_sink.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_window_parts.h"

namespace engine {

struct WebApplicationOptions {
    std::string title = "Stackvale";
    /// Called once after the last frame with the exit status (see quit()).
    std::function<void(int status)> ended;
    /// Frames run first at a fixed 1/60 s without drawing, as many to a browser frame as fit
    /// in a few milliseconds, each after the answers due from elsewhere, as a headless run
    /// does: a benchmark gets a run's late state (a tall tower) in bounded time and then
    /// measures ordinary frames there. 0: none.
    unsigned long long catchUpFrames = 0;
    /// Whether catching up may start now (say, once a round runs); none: from the first frame.
    std::function<bool()> catchUpFrom;
};

class WebApplication {
  public:
    WebApplication(ApplicationDelegate& delegate, WebApplicationOptions options);
    ~WebApplication();
    WebApplication(const WebApplication&) = delete;
    WebApplication& operator=(const WebApplication&) = delete;

    /// Sets the canvas up, launches the game and hands the frame loop to the browser. False when
    /// the canvas could not be set up or the game did not start (`ended` has then run).
    bool start();
    /// Ends the loop after the current frame with `status`.
    void quit(int status);

    /// The application running now; none before start() or after the end.
    static WebApplication* getRunning();
    /// Frames run since launch.
    unsigned long long getFrameCount() const { return frames_; }
    bool isInBackground() const { return inBackground_; }

  private:
    static void frameThunk(void* self);
    void frame();
    void catchUp();
    bool openCanvas();
    void processEvents();
    void applyFrameSize();
    void setBackground(bool background);
    void finish();

    ApplicationDelegate& delegate_;
    WebApplicationOptions options_;
    DispatcherInputSink inputSink_;  ///< before input_, which sends to it
    SdlInputTranslator input_;
    SdlWindowParts windowParts_;
    bool quitRequested_ = false;
    int status_ = 0;
    bool inBackground_ = false;
    double previousFrameMs_ = 0.0;
    double answersAwaitedSinceMs_ = -1.0;  ///< while catching up; -1 when none are awaited
    unsigned long long caughtUpFrames_ = 0;
    unsigned long long frames_ = 0;
};

}  // namespace engine
