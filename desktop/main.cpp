// The desktop game: a portrait window that plays Stackvale with the mouse or a touch screen.
#include "desktop/desktop_setup.h"
#include "desktop/stackvale_app.h"

int main(int argc, char** argv) {
    StackvaleApp app;
    return runDesktopProgram(argc, argv, app, "");
}
