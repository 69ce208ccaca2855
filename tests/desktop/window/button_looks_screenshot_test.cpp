// A picture of the game's QUICK GAME button in its three looks, for a person to look at and
// measured: at rest, held by a finger (shrunk about its centre) and disabled (greyed). The button
// has no pressed or disabled picture of its own, as almost none of the game's buttons have. Kept
// as build/<preset>/screenshots/button_looks.png.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/content_scale.h"
#include "catalogue/catalogue.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_application.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"

namespace {

const engine::Color4B kBackground(30, 60, 90, 255);
constexpr int kLooks = 3;  // at rest, held, disabled

// One button per look, one above the other; records where each stands in window pixels.
class ButtonLooksApp : public engine::ApplicationDelegate {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(designSize.width, designSize.height);
        director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
        engine::Scene* scene = engine::Scene::create();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        engine::LayerColor* background =
            engine::LayerColor::create(kBackground, visible.width, visible.height);
        background->setPosition(origin);
        scene->addChild(background);
        const char* names[kLooks] = {"at rest", "held", "disabled"};
        for (int i = 0; i < kLooks; ++i) {
            engine::Button* button = engine::Button::create("btn_quick_game.png");
            if (button == nullptr) {
                ADD_FAILURE() << "no button picture";
                return false;
            }
            button->setScale(visible.width * 0.6f / button->getContentSize().width);
            button->setPosition(origin.x + visible.width * 0.35f,
                                origin.y + visible.height * (0.75f - 0.25f * i));
            scene->addChild(button);
            engine::Label* caption =
                engine::Label::createWithTTF(names[i], "fonts/BradBunR.ttf", 12);
            caption->setPosition(origin.x + visible.width * 0.85f, button->getPositionY());
            scene->addChild(caption);

            const engine::Rect box = button->getBoundingBox();
            const engine::Vec2 topLeft = director->convertToUI({box.getMinX(), box.getMaxY()});
            const engine::Vec2 bottomRight = director->convertToUI({box.getMaxX(), box.getMinY()});
            boxes[i] = {topLeft,
                        engine::Size(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)};
            if (i == 1) {  // a finger on it, never lifted
                const engine::Vec2 centre = director->convertToUI(button->getPosition());
                director->getEventDispatcher()->queueTouchesBegan({1}, {centre});
            } else if (i == 2) {
                button->setEnabled(false);
            }
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    /// Each button's unpressed box in window pixels (y down).
    std::array<engine::Rect, kLooks> boxes;
};

// What a button covers in the picture: pixels unlike the background, and their mean brightness.
struct Coverage {
    int pixels = 0;
    double brightness = 0.0;
};

Coverage coverageIn(SDL_Surface* picture, const engine::Rect& box) {
    Coverage coverage;
    const auto* pixels = static_cast<const Uint32*>(picture->pixels);
    double sum = 0.0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) {
                continue;
            }
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixels[y * (picture->pitch / 4) + x], picture->format, &r, &g, &b, &a);
            if (std::abs(r - kBackground.r) + std::abs(g - kBackground.g) +
                    std::abs(b - kBackground.b) <
                24) {
                continue;
            }
            ++coverage.pixels;
            sum += (r + g + b) / 3.0;
        }
    }
    coverage.brightness = coverage.pixels > 0 ? sum / coverage.pixels : 0.0;
    return coverage;
}

class ButtonLooksScreenshotTest : public stackvale::test::EngineTest {};

TEST_F(ButtonLooksScreenshotTest, AHeldButtonShrinksAndADisabledOneIsGreyed) {
    if (!stackvale::test::displayNamed()) {
        GTEST_SKIP() << stackvale::test::kNeedsDisplay;
    }
    const std::string folder = std::string(STACKVALE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    engine::SdlApplicationOptions options;
    options.windowSize = {540.f, 960.f};
    options.screenshotPath = folder + "/button_looks.png";
    options.screenshotFrames = 30;  // well past the press's shrinking
    options.sound = false;
    std::filesystem::remove(options.screenshotPath);
    ButtonLooksApp delegate;
    engine::SdlApplication application(delegate, options);
    ASSERT_EQ(application.run(), 0);

    SDL_Surface* loaded = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    const Coverage rest = coverageIn(picture, delegate.boxes[0]);
    const Coverage held = coverageIn(picture, delegate.boxes[1]);
    const Coverage disabled = coverageIn(picture, delegate.boxes[2]);
    SDL_FreeSurface(picture);

    ASSERT_GT(rest.pixels, 1000);
    // Shrunk to 0.9 each way: about 0.81 of the pixels, in the same colours.
    EXPECT_NEAR(static_cast<double>(held.pixels) / rest.pixels, 0.81, 0.05);
    EXPECT_NEAR(held.brightness, rest.brightness, rest.brightness * 0.05);
    // Greyed: the whole size, darker by the shade.
    EXPECT_NEAR(static_cast<double>(disabled.pixels) / rest.pixels, 1.0, 0.05);
    EXPECT_NEAR(disabled.brightness / rest.brightness, engine::Button::kDisabledShade.r / 255.0,
                0.08);
}

}  // namespace
