// The engine gallery: one of each node kind in a window, written to a PNG for review.
#include "desktop/desktop_setup.h"
#include "gallery/gallery_app.h"

int main(int argc, char** argv) {
    GalleryApp app;
    return runDesktopProgram(argc, argv, app, "gallery.png");
}
