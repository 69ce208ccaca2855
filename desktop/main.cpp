// The desktop game: a portrait window that plays Stackvale with the mouse or a touch screen, or
// a headless run for bots, tests and benchmarks.
#include "app/game_app.h"
#include "desktop/desktop_setup.h"
#include "desktop/game_run/game_run_hooks.h"

int main(int argc, char** argv) {
    GameApp app;
    return runDesktopProgram(argc, argv, app, "", gameRunHooks());
}
