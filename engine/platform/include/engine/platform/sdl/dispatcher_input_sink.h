// Where the SDL front ends (desktop window, browser canvas) send what their input translator
// makes of SDL's events: touches, text and keys are queued on the director's event dispatcher,
// and SDL's text input is switched on and off as the dispatcher's keyboard request says.
//
//   DispatcherInputSink sink;
//   SdlInputTranslator input(sink);
//   ... input.handle(event) for each event; after each frame: sink.matchKeyboardToRequest();
#pragma once

#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_input.h"

namespace engine {

class DispatcherInputSink final : public InputSink {
  public:
    void touchesBegan(const std::vector<ViewTouch>& touches) override;
    void touchesMoved(const std::vector<ViewTouch>& touches) override;
    void touchesEnded(const std::vector<ViewTouch>& touches) override;
    void touchesCancelled(const std::vector<ViewTouch>& touches) override;
    void textInserted(const std::string& text) override;
    void backspacePressed() override;
    void returnPressed() override;

    /// Starts or stops SDL's text input so typed text arrives only while a text field asks for
    /// the keyboard.
    void matchKeyboardToRequest();
};

}  // namespace engine
