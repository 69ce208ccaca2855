#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/platform/sdl/sdl_application.h"
#include "gallery/gallery_app.h"
#include "tests/support/headless_env.h"

namespace {

class GalleryScreenshotTest : public stackvale::test::EngineTest {};

TEST_F(GalleryScreenshotTest, WindowRunsFramesAndWritesAPictureThatIsNotBlank) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display: run under xvfb-run, as scripts/test.sh and CI do";
    }
    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.screenshotPath = writableDir_ + "gallery.png";
    options.screenshotFrames = 10;
    options.sound = false;
    GalleryApp delegate;
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);
    EXPECT_EQ(application.getFrameCount(), 10u);

    SDL_Surface* loaded = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);

    // Blank would be one colour everywhere; the gallery has gradients, pictures and text.
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint32*>(picture->pixels);
    for (int y = 0; y < picture->h; y += 4) {
        for (int x = 0; x < picture->w; x += 4) {
            colours.insert(pixels[y * (picture->pitch / 4) + x]);
        }
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 100u);
}

}  // namespace
