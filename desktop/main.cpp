// The desktop game: a portrait window that plays Stackvale with the mouse or a touch screen.
#include "app/game_app.h"
#include "desktop/desktop_setup.h"

int main(int argc, char** argv) {
    GameApp app;
    return runDesktopProgram(argc, argv, app, "");
}
