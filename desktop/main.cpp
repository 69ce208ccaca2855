// The desktop game: a portrait window that plays Stackvale with the mouse or a touch screen.
#include "desktop/desktop_setup.h"
#include "gallery/gallery_app.h"

int main(int argc, char** argv) {
    // The engine gallery stands in for the game until the game's own start-up is in.
    GalleryApp app;
    return runDesktopProgram(argc, argv, app, "");
}
