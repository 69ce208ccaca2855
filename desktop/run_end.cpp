#include "desktop/run_end.h"

#include "engine/platform/sdl/sdl_application.h"

namespace {
bool requested = false;
int requestedStatus = 0;
}  // namespace

void endDesktopRun(int status) {
    if (!requested) {
        requestedStatus = status;
    }
    requested = true;
    if (engine::SdlApplication* window = engine::SdlApplication::getRunning()) {
        window->screenshotThisFrame();
        window->quit();
    }
}

bool desktopRunEndRequested() {
    return requested;
}

int desktopRunEndStatus() {
    return requestedStatus;
}

void resetDesktopRunEnd() {
    requested = false;
    requestedStatus = 0;
}
