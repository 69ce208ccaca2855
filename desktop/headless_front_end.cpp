#include "desktop/headless_front_end.h"

#include <cstdio>

#include "desktop/run_end.h"
#include "engine/base/clock.h"
#include "engine/render/headless_render_backend.h"
#include "engine/scene/director.h"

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
        while (!desktopRunEndRequested()) {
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
