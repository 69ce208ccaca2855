// A screenshot is written where it is asked for, its folder made if missing, and a path that
// cannot hold one is reported as a failure.
#include "engine/platform/sdl/sdl_screenshot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless_env.h"

namespace {

class SdlScreenshotTest : public ::testing::Test {
  protected:
    // Builds a renderer over plain memory, so no window or display is needed. ASSERT_NE ends SetUp
    // at the first failure, which can leave one or both pointers null.
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer_, 200, 40, 40, 255);
        SDL_RenderClear(renderer_);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp has failed, hence the null checks. The
        // renderer goes first because it draws into the surface.
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlScreenshotTest, APictureInAFolderNotMadeYetMakesTheFolder) {
    const std::string path =
        stackvale::test::makeTempDirectory("screenshot") + "not/made/yet/shot.png";
    ASSERT_TRUE(engine::saveScreenshot(renderer_, path));
    // Checks that something was written, not what the picture looks like.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(SdlScreenshotTest, AFolderThatCannotBeMadeFailsTheWrite) {
    const std::string blocker = stackvale::test::makeTempDirectory("screenshot") + "a-file";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // save is tried.
    std::ofstream(blocker) << "not a folder";
    EXPECT_FALSE(engine::saveScreenshot(renderer_, blocker + "/shot.png"));
}

}  // namespace
