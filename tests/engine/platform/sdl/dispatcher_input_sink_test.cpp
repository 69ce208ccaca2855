/*
 * Checks that input calls made on a DispatcherInputSink wait in the director's event dispatcher
 * and come out in call order, and that SDL's text input follows the dispatcher's keyboard request.
 * The fixture drains the queue through a delivery observer that turns each event into a line of
 * text, so a whole sequence is compared as one list of strings.
 */
#include "engine/platform/sdl/dispatcher_input_sink.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "tests/support/headless_env.h"

using engine::InputEvent;
using engine::ViewTouch;

namespace {

/// Writes each delivered input as one line, e.g. "began 3@(10,20) 4@(30,40)".
std::string describe(const InputEvent& event) {
    // Indexed by the numeric value of the event's kind, so the names must stay in the order of
    // InputEvent::Kind.
    static const char* const kKinds[] = {"began", "moved",     "ended", "cancelled",
                                         "text",  "backspace", "return"};
    std::string line = kKinds[static_cast<int>(event.kind)];
    for (std::size_t i = 0; i < event.ids.size(); ++i) {
        line += " " + std::to_string(event.ids[i]) + "@(" +
                std::to_string(static_cast<int>(event.viewPoints[i].x)) + "," +
                std::to_string(static_cast<int>(event.viewPoints[i].y)) + ")";
    }
    if (event.kind == InputEvent::Kind::text) {
        line += " " + event.text;
    }
    return line;
}

class DispatcherInputSinkTest : public stackvale::test::EngineTest {
  protected:
    engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    std::vector<std::string> delivered() {
        std::vector<std::string> lines;
        // The observer writes to a local vector through a reference, so it is removed again before
        // returning; a later dispatch would otherwise write to a vector that is gone.
        dispatcher()->setDeliveryObserver(
            [&lines](const InputEvent& event) { lines.push_back(describe(event)); });
        dispatcher()->dispatchQueuedInput();
        dispatcher()->setDeliveryObserver(nullptr);
        return lines;
    }
    engine::DispatcherInputSink sink;
};

TEST_F(DispatcherInputSinkTest, QueuesEveryTouchAndKeyInTheOrderItCame) {
    const std::vector<ViewTouch> pair{{3, {10.f, 20.f}}, {4, {30.f, 40.f}}};
    const std::vector<ViewTouch> moved{{4, {35.f, 45.f}}};
    sink.touchesBegan(pair);
    sink.textInserted("h\xC3\xA9");
    sink.touchesMoved(moved);
    sink.backspacePressed();
    // Only touch 3 lifts here, which leaves touch 4 to be cancelled at the end.
    sink.touchesEnded({pair[0]});
    sink.returnPressed();
    sink.touchesCancelled({moved});
    EXPECT_EQ(delivered(),
              (std::vector<std::string>{"began 3@(10,20) 4@(30,40)", "text h\xC3\xA9",
                                        "moved 4@(35,45)", "backspace", "ended 3@(10,20)",
                                        "return", "cancelled 4@(35,45)"}));
}

TEST_F(DispatcherInputSinkTest, SdlTextInputFollowsTheKeyboardRequest) {
    struct Case {
        bool activeBefore;
        bool requested;
    };
    // Covers both cases that need a switch and both where the state already matches and must stay.
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, true},
                          Case{true, false}}) {
        if (c.activeBefore) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
        dispatcher()->setKeyboardRequested(c.requested);
        sink.matchKeyboardToRequest();
        EXPECT_EQ(SDL_IsTextInputActive() == SDL_TRUE, c.requested)
            << "active before " << c.activeBefore << ", requested " << c.requested;
    }
    // SDL keeps this state for the whole process, so it is switched off for the tests that follow.
    SDL_StopTextInput();
}

}  // namespace
