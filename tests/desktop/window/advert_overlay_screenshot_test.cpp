#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/ads_helper.h"
#include "desktop/ads_standin/desktop_ad_network.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"

namespace {

// A green scene that asks the desktop advert network for a rewarded video and shows it.
class AdvertPreviewApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(480.f, 320.f);
        director->setContentScaleFactor(2048.f / 480.f);  // as at launch on a tall window
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* ground = engine::LayerColor::create({60, 160, 80, 255});
        ground->setContentSize(director->getVisibleSize());
        ground->setPosition(director->getVisibleOrigin());
        scene->addChild(ground);
        director->runWithScene(scene);
        AdsHelper::GetInstance()->loadVideoRewardedAds();
        scene->scheduleOnce([](float) { AdsHelper::GetInstance()->showVideoRewardedAds(); },
                            DesktopAdNetwork::kLoadDelay + 0.2f, "show");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class AdvertOverlayScreenshotTest : public stackvale::test::EngineTest {
  protected:
    void TearDown() override {
        engine::JavaStaticCaller::install(nullptr);
        EngineTest::TearDown();
    }
};

// The picture stays in the build folder (screenshots/advert_overlay.png) for a person to look at.
TEST_F(AdvertOverlayScreenshotTest, TheAdvertCoversTheRunningScene) {
    if (!stackvale::test::displayNamed()) {
        GTEST_SKIP() << stackvale::test::kNeedsDisplay;
    }
    DesktopAdNetwork network(1.0);
    engine::JavaStaticCaller::install(&network);
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);

    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.screenshotPath = folder + "/advert_overlay.png";
    options.screenshotFrames = 120;  // two seconds: loaded after one, then shown
    options.sound = false;
    AdvertPreviewApp delegate;
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);
    ASSERT_NE(network.getShowingAdvert(), nullptr);

    SDL_Surface* loaded = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    // Near the bottom the advert's panel is all there is; the green scene must not show through.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const auto* pixels = static_cast<const Uint32*>(picture->pixels);
    SDL_GetRGBA(pixels[(picture->h - 20) * (picture->pitch / 4) + 20], picture->format, &r, &g, &b,
                &a);
    EXPECT_FALSE(g > 120 && r < 100 && b < 100) << int(r) << "," << int(g) << "," << int(b);
    SDL_FreeSurface(picture);
}

}  // namespace
