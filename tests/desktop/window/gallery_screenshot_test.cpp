#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/base/geometry.h"
#include "engine/platform/sdl/sdl_application.h"
#include "gallery/gallery_app.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"

namespace {

class GalleryScreenshotTest : public stackvale::test::EngineTest {};

TEST_F(GalleryScreenshotTest, WindowRunsFramesAndWritesAPictureThatIsNotBlank) {
    if (!stackvale::test::displayNamed()) {
        GTEST_SKIP() << stackvale::test::kNeedsDisplay;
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
    EXPECT_GT(colours.size(), 100u);

    // Simple facts at two places (design point x 1.5, y flipped): the middle of the red line is
    // red, and where the red, green and blue lights all overlap, screen blending makes white.
    const auto pixelAt = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(pixels[y * (picture->pitch / 4) + x], picture->format, &r, &g, &b, &a);
        return engine::Color4B{r, g, b, a};
    };
    const engine::Color4B line = pixelAt(142, 615);
    EXPECT_GT(line.r, 200);
    EXPECT_LT(line.g, 60);
    EXPECT_LT(line.b, 60);
    const engine::Color4B lights = pixelAt(225, 867);
    EXPECT_GT(lights.r, 230);
    EXPECT_GT(lights.g, 230);
    EXPECT_GT(lights.b, 230);
    SDL_FreeSurface(picture);
}

}  // namespace
