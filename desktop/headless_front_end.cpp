#include "desktop/headless_front_end.h"

#include <algorithm>
#include <cstdio>

#include "desktop/run_end.h"
#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "engine/net/http_client.h"
#include "engine/render/headless_render_backend.h"
#include "engine/scene/director.h"

namespace {

// Far longer than a decode or a loopback answer takes on a loaded machine, so the wait gives up
// only on work that is stuck (a service that accepts and never answers).
constexpr std::chrono::milliseconds kLongestWait{5000};

}  // namespace

void AnswerWait::beforeFrame() {
    // Before each frame every answer due from other threads (decodes, transfers) is waited for:
    // it then lands in the same frame however busy the machine is. Work that stays stuck past
    // the wait is left to its own time-out, which the HTTP client counts on the game clock as a
    // window's frames would.
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    givenUp_ = std::min(givenUp_, queue.awaitedCount());
    if (queue.awaitedCount() > givenUp_ && !queue.waitForAnswers(givenUp_, kLongestWait)) {
        givenUp_ = queue.awaitedCount();
        std::fprintf(stderr,
                     "stackvale: %zu of the answers due from other threads are late; the frames "
                     "go on without them\n",
                     givenUp_);
    }
}

int runHeadless(engine::ApplicationDelegate& delegate, const engine::Size& frameSize,
                const std::function<double(double)>& frameStep) {
    engine::Clock::setManual(engine::Clock::now());  // kept where a recording has set it
    engine::HttpClient* http = engine::HttpClient::getInstance();
    http->setTimeoutsOnEngineClock(true);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(frameSize);
    // Drawing still happens, into a queue nobody shows, so a headless frame costs what a
    // windowed one does up to the pixels.
    engine::HeadlessRenderBackend renderBackend;
    director->setRenderBackend(&renderBackend);

    int status = 0;
    if (!delegate.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "stackvale: the game did not start\n");
        status = 1;
    } else {
        AnswerWait wait;
        while (!desktopRunEndRequested()) {
            wait.beforeFrame();
            auto dt = static_cast<float>(director->getAnimationInterval());
            if (frameStep) {
                dt = static_cast<float>(frameStep(dt));
            }
            engine::Clock::advance(dt);
            http->expireOverdue();
            director->mainLoop(dt);
        }
        status = desktopRunEndStatus();
    }
    director->reset();
    director->setRenderBackend(nullptr);
    return status;
}
