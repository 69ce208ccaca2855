/*
 * Draws small scenes through SdlRenderBackend, once with SDL's software renderer and once with
 * OpenGL, and compares the pixels read back with the expected colours. The fixture builds the
 * renderer and a 100 x 100 target; draw() renders a node tree or a queue and keeps the resulting
 * pixels, which at() then looks up by world position. Draw call and texture counts show how work
 * is batched and when GPU copies come and go. OpenGL runs are skipped where no display, video or
 * renderer is available.
 */
#include "engine/platform/sdl/sdl_render_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/platform/headless/headless_driver.h"
#include "engine/platform/sdl/sdl_screenshot.h"
#include "engine/render/clipping_node.h"
#include "engine/render/draw_node.h"
#include "engine/render/layer_color.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "tests/support/display/window_test.h"
#include "tests/support/headless_env.h"

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr int kSide = 100;  // the target is 100 × 100 pixels showing world (0, 0)..(100, 100)

enum class Renderer { Software, OpenGL };

// Gives each run a readable name; gtest accepts only letters, digits and underscores here.
std::string rendererName(const ::testing::TestParamInfo<Renderer>& info) {
    return info.param == Renderer::Software ? "Software" : "OpenGL";
}

// Owns the SDL objects behind one backend. Tests that need other backend settings replace backend_
// and keep the renderer.
class SdlRenderBackendTest : public stackvale::test::EngineTest,
                             public ::testing::WithParamInterface<Renderer> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (GetParam() == Renderer::Software) {
            // The software renderer draws straight into this surface, so the surface has to
            // outlive it.
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
            renderer_ = SDL_CreateSoftwareRenderer(surface_);
        } else {
            if (!stackvale::test::displayNamed()) {
                GTEST_SKIP() << stackvale::test::kNeedsDisplay;
            }
            // Video stays up for the whole run: the GL driver loads once.
            static const bool videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (!videoStarted) {
                GTEST_SKIP() << "no video: " << SDL_GetError();
            }
            // Hints are read when the renderer is created, so both come first. Naming a driver
            // makes SDL turn batching off by default, hence the second hint.
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
            window_ = SDL_CreateWindow("render test", 0, 0, kSide, kSide,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window_ != nullptr) {
                renderer_ = SDL_CreateRenderer(
                    window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            }
            // Also reached when the window could not be created, since the renderer is then still
            // null.
            if (renderer_ == nullptr) {
                GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
            }
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                        SDL_TEXTUREACCESS_TARGET, kSide, kSide);
            // Drawing goes to a texture of known size and not to the hidden window, whose own
            // pixels need not be kept by the system.
            SDL_SetRenderTarget(renderer_, target_);
        }
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        backend_ = std::make_unique<engine::SdlRenderBackend>(renderer_);
    }

    // Runs after a skipped SetUp too, so each SDL pointer may still be null. The backend goes
    // before the renderer it draws with, and the renderer before the window or surface it draws
    // to.
    void TearDown() override {
        pixels_.reset();
        backend_.reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        if (target_ != nullptr) SDL_DestroyTexture(target_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        EngineTest::TearDown();
    }

    /// Clears to opaque black, draws `root` and reads the pixels back.
    void draw(engine::Node* root) {
        // Visiting the tree only fills the queue; nothing is drawn until the backend presents it.
        engine::RenderQueue queue;
        root->visit(queue, engine::AffineTransform::identity());
        draw(queue);
    }

    /// Clears to opaque black, draws `queue` with the world from `origin` on show and reads the
    /// pixels back.
    void draw(const engine::RenderQueue& queue, const Vec2& origin = Vec2(0.f, 0.f)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        backend_->present(queue, origin, engine::Size(kSide, kSide));
        // Replaces the previous frame's pixels, so a test that compares two frames has to copy the
        // first one.
        pixels_.reset(engine::readRenderPixels(renderer_));
        ASSERT_NE(pixels_, nullptr) << SDL_GetError();
    }

    /// The pixel showing world point (x, y).
    Color4B at(int x, int y) const {
        // Rows run from the top while world y points up, so world y 70 is row 100 - 1 - 70 = 29.
        // Nothing checks the range: x and y must lie in 0..99.
        const auto* row =
            static_cast<const uint8_t*>(pixels_->pixels) + (kSide - 1 - y) * pixels_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Makes a square sprite of one colour with its own new texture. The colour's alpha is not yet
    // multiplied into its channels. Each call uploads separately, so tests that want shared
    // batches pass on getTexture() instead.
    engine::Sprite* solidSprite(const Color4B& straight, int side) {
        std::vector<uint8_t> pixels(static_cast<std::size_t>(side * side * 4));
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Copies the colour as four bytes, which relies on Color4B being laid out as r, g, b,
            // a.
            std::memcpy(&pixels[i], &straight, 4);
        }
        return engine::Sprite::createWithTexture(
            engine::Texture2D::createWithPixels(pixels.data(), side, side));
    }

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    // Set for the software renderer only; window_ and target_ are set for OpenGL only.
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    std::unique_ptr<SDL_Surface, SurfaceFree> pixels_;
};

TEST_P(SdlRenderBackendTest, SpritesLandWhereTheirNodesAreInOneBatch) {
    engine::Node* root = engine::Node::create();
    engine::Sprite* red = solidSprite({255, 0, 0, 255}, 10);
    red->setPosition(30.f, 70.f);
    root->addChild(red);
    for (int i = 0; i < 5; ++i) {  // the same picture again: still one draw call
        engine::Sprite* copy = engine::Sprite::createWithTexture(red->getTexture());
        copy->setPosition(80.f, 10.f + 5.f * i);
        root->addChild(copy);
    }
    draw(root);
    EXPECT_EQ(at(30, 70), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(80, 12), Color4B(255, 0, 0, 255));
    // The first sprite's position with x and y swapped, so exchanged axes would show here.
    EXPECT_EQ(at(70, 30), Color4B(0, 0, 0, 255));
    // The sprite is 10 wide and centred on y 70, so it ends at 75.
    EXPECT_EQ(at(30, 80), Color4B(0, 0, 0, 255));  // just above the sprite: y points up
    EXPECT_EQ(backend_->getLastDrawCalls(), 1u);
    EXPECT_EQ(backend_->getUploadedTextureCount(), 1u);

    // When the last sprite showing a picture goes, so does its GPU copy.
    root->retain();
    engine::AutoreleasePool::getInstance().drain();
    root->release();
    EXPECT_EQ(backend_->getUploadedTextureCount(), 0u);
}

TEST_P(SdlRenderBackendTest, BatchesAfterTheFirstDrawTheirOwnTriangles) {
    engine::Node* root = engine::Node::create();
    engine::Sprite* red = solidSprite({255, 0, 0, 255}, 10);
    engine::Sprite* green = solidSprite({0, 255, 0, 255}, 10);
    // Shares red's texture, but green is drawn between the two, so they cannot join into one call
    // without changing the order. That makes three draw calls for two textures.
    engine::Sprite* redAgain = engine::Sprite::createWithTexture(red->getTexture());
    const struct {
        engine::Sprite* sprite;
        Vec2 where;
        Color4B shows;
    } placed[] = {{red, {20.f, 20.f}, {255, 0, 0, 255}},
                  {green, {50.f, 50.f}, {0, 255, 0, 255}},
                  {redAgain, {80.f, 80.f}, {255, 0, 0, 255}}};
    for (const auto& p : placed) {
        p.sprite->setPosition(p.where);
        root->addChild(p.sprite);
    }
    draw(root);
    EXPECT_EQ(backend_->getLastDrawCalls(), 3u);
    for (const auto& p : placed) {
        const int x = static_cast<int>(p.where.x);
        const int y = static_cast<int>(p.where.y);
        EXPECT_EQ(at(x, y), p.shows) << "at " << x << ", " << y;
        // Each sprite reaches 5 from its centre, so a point 10 to the right must be empty. A batch
        // that drew another batch's triangles would miss its own spot or fill a wrong one.
        EXPECT_EQ(at(x + 10, y), Color4B(0, 0, 0, 255)) << "beside " << x << ", " << y;
    }
}

/// A plain square of `side` with its bottom-left corner at `corner`, in `color`.
void square(const Vec2& corner, float side, const Color4B& color, engine::Vertex out[4]) {
    // Bottom left, bottom right, top left, top right: the corner order used for the quads in these
    // tests. Texture coordinates are left alone, since the squares have no texture.
    const Vec2 offsets[4] = {{0.f, 0.f}, {side, 0.f}, {0.f, side}, {side, side}};
    for (int k = 0; k < 4; ++k) {
        out[k].position = corner + offsets[k];
        out[k].color = color;
    }
}

TEST_P(SdlRenderBackendTest, KeptGeometryDrawsInItsPlaceUntilItIsRefilledOrTheViewMoves) {
    const engine::BlendFunc blend = engine::BlendFunc::alphaPremultiplied();
    const Color4B green(0, 255, 0, 255);
    const Color4B red(255, 0, 0, 255);
    const Color4B blue(0, 0, 255, 255);
    const Color4B black(0, 0, 0, 255);
    engine::Vertex corners[4];
    // Shared between the test and each queue, so refilling it here changes what the next frame
    // draws.
    auto kept = std::make_shared<engine::KeptGeometry>();
    square({20.f, 20.f}, 30.f, red, corners);
    kept->addQuad(nullptr, blend, corners);
    // Drawn between plain triangles, it keeps its place in the order.
    const auto frameWithKept = [&] {
        engine::RenderQueue queue;
        square({10.f, 10.f}, 20.f, green, corners);
        queue.addQuad(nullptr, blend, corners);
        queue.addKept(kept);
        square({40.f, 40.f}, 20.f, blue, corners);
        queue.addQuad(nullptr, blend, corners);
        return queue;
    };
    draw(frameWithKept());
    EXPECT_EQ(at(12, 12), green);
    // The kept square first covers 20..50 both ways, so (25, 25) lies in both it and green, and
    // (45, 45) in both it and blue. The colour on top shows the drawing order.
    EXPECT_EQ(at(25, 25), red);   // over the green
    EXPECT_EQ(at(45, 45), blue);  // over the red
    EXPECT_EQ(backend_->getLastDrawCalls(), 3u);

    // An unchanged second frame checks that geometry kept from the first still draws.
    draw(frameWithKept());  // as it was
    EXPECT_EQ(at(25, 25), red);

    kept->clear();  // refilled a little to the right
    square({60.f, 10.f}, 20.f, red, corners);
    kept->addQuad(nullptr, blend, corners);
    draw(frameWithKept());
    // The refilled square covers x 60..80 and y 10..30, so the old place must show green again and
    // no stale red.
    EXPECT_EQ(at(25, 25), green);
    EXPECT_EQ(at(70, 20), red);

    // The view 30 points further right: the same geometry lands 30 pixels further left.
    draw(frameWithKept(), Vec2(30.f, 0.f));
    // The square's x range 60..80 now appears at 30..50, so (40, 20) is inside it and (70, 20) no
    // longer is.
    EXPECT_EQ(at(40, 20), red);
    EXPECT_EQ(at(70, 20), black);
}

TEST_P(SdlRenderBackendTest, TheWindowsBackendFreesUploadedPixelsAndKeepsDrawingAndTouching) {
    // Same renderer, but this backend lets go of a texture's pixels once they have been uploaded.
    backend_ = std::make_unique<engine::SdlRenderBackend>(
        renderer_, engine::SdlRenderBackend::PixelsAfterUpload::Release);
    engine::Sprite* picture = solidSprite({255, 0, 0, 255}, 10);
    engine::Texture2D* texture = picture->getTexture();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Put in the cache under this name so that the button finds it without a file to load.
    cache->addTexture("test/red_button.png", texture);
    engine::Button* button = engine::Button::create("test/red_button.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(30.f, 70.f);
    for (int frame = 0; frame < 2; ++frame) {  // uploaded, then drawn from the GPU copy alone
        draw(button);
        EXPECT_EQ(at(30, 70), Color4B(255, 0, 0, 255)) << "frame " << frame;
        EXPECT_FALSE(texture->hasPixels());
        EXPECT_EQ(texture->getSurface(), nullptr);
    }
    // With its pixels gone, the texture reads as clear black but still knows its size.
    EXPECT_EQ(texture->getPixel(0, 0), Color4B(0, 0, 0, 0));
    EXPECT_EQ(texture->getPixelsWide(), 10);

    // Touches are hit-tested by the button's rectangle, not its pixels.
    int presses = 0;
    button->addTouchEndedCallback([&presses](engine::Button*) { ++presses; });
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(button);
    engine::Director::getInstance()->runWithScene(scene);
    engine::HeadlessDriver driver;
    // The button covers 25..35 by 65..75. The first tap at (33, 72) is inside and the second at
    // (45, 70) outside, so one press is counted.
    driver.tap({33.f, 72.f});
    driver.tap({45.f, 70.f});
    EXPECT_EQ(presses, 1);

    // Another renderer cannot draw it any more; once the cache forgets it, it loads afresh.
    backend_ = std::make_unique<engine::SdlRenderBackend>(renderer_);
    draw(button);
    EXPECT_EQ(at(30, 70), Color4B(0, 0, 0, 255));
    cache->removeTexturesWithoutPixels();
    EXPECT_EQ(cache->getTextureForKey("test/red_button.png"), nullptr);
}

TEST_P(SdlRenderBackendTest, TheDirectorsWindowBackendUploadsAPictureAsItsAsyncLoadCompletes) {
    backend_ = std::make_unique<engine::SdlRenderBackend>(
        renderer_, engine::SdlRenderBackend::PixelsAfterUpload::Release);
    engine::Director* director = engine::Director::getInstance();
    // Set before the load starts, so the director already has a backend to upload with when the
    // picture arrives.
    director->setRenderBackend(backend_.get());
    // Holds a reference so that the texture outlives the callback and the frames that follow.
    engine::RefPtr<engine::Texture2D> loaded;
    engine::TextureCache::getInstance()->addImageAsync(
        "twinkle.png", [&loaded](engine::Texture2D* texture) { loaded = texture; });
    EXPECT_TRUE(runFramesUntil([&] { return loaded.get() != nullptr; }));
    // Taken back before the first ASSERT, which could return early and leave the director pointing
    // at a backend that TearDown destroys.
    director->setRenderBackend(nullptr);
    ASSERT_NE(loaded.get(), nullptr);
    // Its pixels went at the upload, long before anything draws it, and it draws from the copy.
    EXPECT_FALSE(loaded->hasPixels());
    EXPECT_EQ(backend_->getUploadedTextureCount(), 1u);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(loaded.get());
    sprite->setPosition(kSide / 2.f, kSide / 2.f);
    draw(sprite);
    // Still one: drawing uses the copy made when the load completed and does not upload again.
    EXPECT_EQ(backend_->getUploadedTextureCount(), 1u);
    EXPECT_EQ(backend_->getLastDrawCalls(), 1u);
}

TEST_P(SdlRenderBackendTest, APictureToBePackedKeepsItsPixelsWhenItsAsyncLoadCompletes) {
    backend_ = std::make_unique<engine::SdlRenderBackend>(
        renderer_, engine::SdlRenderBackend::PixelsAfterUpload::Release);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderBackend(backend_.get());
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Asked for before the load begins, because the backend would otherwise release the pixels as
    // soon as the load completes.
    cache->keepPixelsForPacking({"twinkle.png"});
    engine::RefPtr<engine::Texture2D> loaded;
    cache->addImageAsync("twinkle.png",
                         [&loaded](engine::Texture2D* texture) { loaded = texture; });
    EXPECT_TRUE(runFramesUntil([&] { return loaded.get() != nullptr; }));
    director->setRenderBackend(nullptr);
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_TRUE(loaded->hasPixels()) << "packing it must not decode it again";
    // The picture has to wait for its atlas, so it gets no GPU copy of its own.
    EXPECT_EQ(backend_->getUploadedTextureCount(), 0u);
    // Packed from those pixels, the path stands for a picture in the atlas.
    EXPECT_EQ(cache->packIntoAtlas({"twinkle.png"}), 1u);
    EXPECT_NE(cache->getTextureForKey("twinkle.png")->getAtlas(), nullptr);
}

TEST_P(SdlRenderBackendTest, ClippingShowsContentOnlyWithinTheStencil) {
    engine::DrawNode* disc = engine::DrawNode::create();
    // The centre is in the clipping node's own coordinates: (20, 20) plus the node's position (30,
    // 30) gives (50, 50).
    disc->drawSolidCircle({20.f, 20.f}, 20.f, 360, {255, 255, 255, 255});
    engine::ClippingNode* clip = engine::ClippingNode::create(disc);
    clip->setPosition(30.f, 30.f);  // the disc is centred on (50, 50)
    auto* content = engine::LayerColor::create({0, 255, 0, 255}, kSide, kSide);
    // Cancels the clipping node's offset so that the content covers the whole target. Whatever is
    // missing from the picture was then cut away by the stencil.
    content->setPosition(-30.f, -30.f);
    clip->addChild(content);
    draw(clip);
    EXPECT_EQ(at(50, 50), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(10, 10), Color4B(0, 0, 0, 255));
    if (!backend_->drawsExactBlends()) {
        return;  // the stencil's bounding box clips instead
    }
    // The disc's box is 30..70. This point lies 17 from the centre each way, about 24 in a
    // straight line, which is beyond the radius of 20.
    EXPECT_EQ(at(33, 33), Color4B(0, 0, 0, 255)) << "inside the disc's box, outside the disc";

    // Inverted, and nested in a second group: the content shows around the disc only.
    clip->setInverted(true);
    // This outer stencil covers the whole target, so it cuts nothing away. It only puts the
    // inverted group inside another one, which must not change the result.
    engine::DrawNode* everything = engine::DrawNode::create();
    everything->drawSolidRect({0.f, 0.f}, {kSide, kSide}, {255, 255, 255, 255});
    engine::ClippingNode* outer = engine::ClippingNode::create(everything);
    outer->addChild(clip);
    draw(outer);
    EXPECT_EQ(at(50, 50), Color4B(0, 0, 0, 255));
    EXPECT_EQ(at(33, 33), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(10, 10), Color4B(0, 255, 0, 255));
}

TEST_P(SdlRenderBackendTest, BlendFunctionsMixWithWhatIsBelow) {
    engine::Node* root = engine::Node::create();
    // Covers the left half, so the light above it can be read over grey at x 20 and over black at
    // x 70.
    root->addChild(engine::LayerColor::create({100, 100, 100, 255}, 50.f, kSide));
    engine::Sprite* light = solidSprite({100, 100, 100, 255}, 100);
    light->setBlendFunc(engine::BlendFunc::screen());
    light->setPosition(50.f, 50.f);
    root->addChild(light);
    // Half-transparent by its pixels, while the next sprite has solid pixels and half opacity.
    // Both must come out the same.
    engine::Sprite* halfWhite = solidSprite({255, 255, 255, 128}, 10);
    halfWhite->setPosition(80.f, 80.f);
    root->addChild(halfWhite);
    engine::Sprite* faded = solidSprite({255, 255, 255, 255}, 10);
    faded->setOpacity(128);
    faded->setPosition(80.f, 60.f);
    root->addChild(faded);
    draw(root);
    // Half-transparent white over the light (alone over black), by its pixels or its opacity.
    const int lightAlone = at(70, 20).r;
    EXPECT_NEAR(at(80, 80).r, 128 + lightAlone * 127 / 255, 2);
    EXPECT_NEAR(at(80, 60).r, 128 + lightAlone * 127 / 255, 2);
    if (backend_->drawsExactBlends()) {
        // Screen: 100 + 100 × (1 − 100 / 255) over grey; the light alone over black.
        EXPECT_NEAR(at(20, 50).r, 161, 2);
        EXPECT_NEAR(lightAlone, 100, 2);
    } else {
        EXPECT_GT(at(20, 50).r, 100) << "screen blending never darkens";
    }
}

/// A 200 × 200 picture, clear but for a few small marks: one across a strip's edge, two at the
/// picture's sides; each mark's colour says where it is, so a mirrored strip would show.
engine::Texture2D* sparsePicture() {
    constexpr int kPictureSide = 200;
    // All bytes start at zero, so everything outside the marks is fully clear.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(kPictureSide * kPictureSide * 4), 0);
    const struct {
        int x, y, w, h;
        Color4B color;
    } marks[] = {{30, 28, 12, 9, {255, 40, 40, 255}},
                 {0, 120, 5, 20, {40, 255, 40, 200}},
                 {190, 150, 10, 6, {40, 40, 255, 255}},
                 {120, 180, 3, 3, {255, 255, 40, 120}}};
    for (const auto& m : marks) {
        for (int y = m.y; y < m.y + m.h; ++y) {
            for (int x = m.x; x < m.x + m.w; ++x) {
                std::memcpy(&rgba[static_cast<std::size_t>((y * kPictureSide + x) * 4)], &m.color,
                            4);
            }
        }
    }
    return engine::Texture2D::createWithPixels(rgba.data(), kPictureSide, kPictureSide);
}

TEST_P(SdlRenderBackendTest, AMostlyClearPictureDrawnInStripsShowsWhatItsWholeQuadShows) {
    engine::Texture2D* picture = sparsePicture();
    // Without bands the sprite would have nothing to split into strips, and the comparison below
    // would prove nothing.
    ASSERT_FALSE(picture->getDrawnBands().empty());
    const struct {
        bool flipX, flipY;
    } flips[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& f : flips) {
        SCOPED_TRACE(testing::Message() << "flipped x " << f.flipX << ", y " << f.flipY);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(picture);
        sprite->setFlippedX(f.flipX);
        sprite->setFlippedY(f.flipY);
        sprite->setScale(0.437f);  // scaled, off the pixel grid: the filter reads across edges
        sprite->setPosition(51.3f, 48.6f);
        engine::RenderQueue strips;
        // Set before the visit, since the sprite chooses between strips and one quad while it
        // fills the queue.
        strips.setPrefersPictureStrips(backend_->prefersPictureStrips());
        sprite->visit(strips, engine::AffineTransform::identity());
        if (GetParam() == Renderer::Software) {
            // Six indices make two triangles, which is one quad. The pixel comparison is then
            // skipped, as no strips were made.
            EXPECT_EQ(strips.indices().size(), 6u) << "copied whole, as its copies of parts differ";
            continue;
        }
        ASSERT_GT(strips.indices().size(), 6u) << "drawn in strips";

        // The whole picture as one quad, corner by corner as the sprite maps it.
        const engine::AffineTransform toWorld = sprite->getNodeToParentTransform();
        // Fractions of the picture. The same fraction gives the position through the sprite's size
        // and transform and the texture coordinate through textureCoordsAt, so the reference quad
        // is flipped as the sprite is.
        const Vec2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
        engine::Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const engine::Size size = sprite->getContentSize();
            quad[i].position =
                toWorld.apply(Vec2(corners[i].x * size.width, corners[i].y * size.height));
            quad[i].color = Color4B(255, 255, 255, 255);
            const Vec2 uv = sprite->textureCoordsAt(corners[i]);
            quad[i].u = uv.x;
            quad[i].v = uv.y;
        }
        engine::RenderQueue whole;
        whole.addQuad(picture, engine::BlendFunc::alphaPremultiplied(), quad);

        draw(whole);
        // Copied out because drawing the strips replaces the pixels that at() reads.
        std::vector<Color4B> expected;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                expected.push_back(at(x, y));
            }
        }
        draw(strips);
        int worst = 0;
        int lit = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const Color4B a = expected[static_cast<std::size_t>(y * kSide + x)];
                const Color4B b = at(x, y);
                lit += a.r + a.g + a.b > 0 ? 1 : 0;
                // Keeps the largest difference found in any colour channel of any pixel, so one
                // wrong pixel is enough to fail.
                worst = std::max(
                    {worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        // Two empty frames would match perfectly, so this makes sure there is something to
        // compare. The marks cover 108 + 100 + 60 + 9 = 277 picture pixels, and the scale of 0.437
        // leaves about 53 of them on the target.
        EXPECT_GT(lit, 40) << "the marks show";
        // Only rounding in the texture coordinates may differ.
        EXPECT_LE(worst, 1);
    }
}

// Runs every test above once per renderer, with rendererName supplying the suffix.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlRenderBackendTest,
                         ::testing::Values(Renderer::Software, Renderer::OpenGL), rendererName);

}  // namespace
