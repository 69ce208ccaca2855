/*
 * Keeps the end request in process-wide state: the first status asked for wins until a reset,
 * while each request runs the installed action again.
 */
#include "desktop/run_end.h"

#include <utility>

namespace {
bool requested = false;
int requestedStatus = 0;

std::function<void()>& endAction() {
    static std::function<void()> action;
    return action;
}
}  // namespace

void endDesktopRun(int status) {
    if (!requested) {
        requestedStatus = status;
    }
    requested = true;
    if (endAction()) {
        endAction()();
    }
}

bool desktopRunEndRequested() {
    return requested;
}

int desktopRunEndStatus() {
    return requestedStatus;
}

// Clears only the request; the installed action stays.
void resetDesktopRunEnd() {
    requested = false;
    requestedStatus = 0;
}

void setDesktopRunEndAction(std::function<void()> action) {
    endAction() = std::move(action);
}
