/*
 * Checks how a window's renderer and render backend are taken down, and what that does to the
 * Director, which holds a plain pointer to the backend it draws through. The fixture builds both
 * parts on a surface in memory. One test closes everything while the Director uses the parts' own
 * backend, the other frees the backend while the Director uses a different one.
 */
#include "engine/platform/sdl/sdl_window_parts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/sdl/sdl_render_backend.h"
#include "engine/scene/director.h"
#include "tests/support/headless_env.h"

namespace {

// A renderer on a surface: the parts need no window or video to be closed.
class SdlWindowPartsTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        parts_.renderer = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(parts_.renderer, nullptr) << SDL_GetError();
        parts_.renderBackend = std::make_unique<engine::SdlRenderBackend>(parts_.renderer);
    }

    void TearDown() override {
        // The parts close while the surface under their renderer still exists. After the first
        // test this is a further close on parts that are already empty.
        parts_.close();
        engine::Director::getInstance()->setRenderBackend(nullptr);
        SDL_FreeSurface(surface_);
        EngineTest::TearDown();
    }

    SDL_Surface* surface_ = nullptr;
    engine::SdlWindowParts parts_;
};

TEST_F(SdlWindowPartsTest, ClosingTakesItsBackendFromTheDirectorAndLeavesNothingOpen) {
    engine::Director::getInstance()->setRenderBackend(parts_.renderBackend.get());
    parts_.close();
    EXPECT_EQ(engine::Director::getInstance()->getRenderBackend(), nullptr);
    EXPECT_EQ(parts_.renderBackend, nullptr);
    EXPECT_EQ(parts_.renderer, nullptr);
    // The result tells whether there was a backend to free, so it is false here and true in the
    // next test.
    EXPECT_FALSE(parts_.freeRenderBackend()) << "nothing left to free";
    parts_.close();  // a second close is harmless
}

TEST_F(SdlWindowPartsTest, AnotherBackendTheDirectorDrawsThroughIsLeftAlone) {
    engine::SdlRenderBackend other(parts_.renderer);
    engine::Director::getInstance()->setRenderBackend(&other);
    EXPECT_TRUE(parts_.freeRenderBackend());
    EXPECT_EQ(engine::Director::getInstance()->getRenderBackend(), &other);
    EXPECT_NE(parts_.renderer, nullptr) << "the renderer outlives the backend";
    // The local backend dies when this body returns, before TearDown runs, so the Director must
    // let go of it here.
    engine::Director::getInstance()->setRenderBackend(nullptr);
}

}  // namespace
