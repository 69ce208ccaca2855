#include "desktop/headless_front_end.h"

#include <cstdio>

#include "desktop/run_end.h"
#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace {
constexpr std::chrono::milliseconds kLongestPictureWait{2000};
}  // namespace

int runHeadless(engine::ApplicationDelegate& delegate, const engine::Size& frameSize) {
    engine::Clock::setManual(engine::Clock::now());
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
        engine::TextureCache* pictures = engine::TextureCache::getInstance();
        while (!desktopRunEndRequested()) {
            // Frames cost nothing here, so while pictures decode on other threads, a frame
            // waits for the next one to finish: otherwise a launch would burn an hour of game
            // time before its pictures were in. A decode that never answers holds no frame
            // for longer than the wait.
            if (pictures->getPendingAsyncCount() > 0) {
                engine::MainThreadQueue::getInstance().waitForTask(kLongestPictureWait);
            }
            const auto dt = static_cast<float>(director->getAnimationInterval());
            engine::Clock::advance(dt);
            director->mainLoop(dt);
        }
        status = desktopRunEndStatus();
    }
    director->reset();
    director->setRenderBackend(nullptr);
    return status;
}
