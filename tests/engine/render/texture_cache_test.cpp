/*
 * Checks how the TextureCache loads, shares, packs and drops textures. Synchronous loads answer at
 * once, while asynchronous ones need frames of the main loop before their callbacks run, so those
 * tests pump frames until the work is done. Path, pixels and size are read from the textures
 * themselves, and the atlas test also follows them through a RenderQueue. The cache is one object
 * for the whole process, so the fixture empties it and its list of missing paths both before and
 * after each test.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "test_pictures.h"
#include "tests/support/headless_env.h"

using engine::Color4B;
using engine::Director;
using engine::Texture2D;
using engine::TextureCache;
using stackvale::test::pumpFramesUntil;
using stackvale::test::writeSolidPicture;

namespace {

class TextureCacheTest : public stackvale::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        cache()->removeAllTextures();
        cache()->clearMissingPaths();
    }
    void TearDown() override {
        Director::getInstance()->setContentScaleFactor(1.f);
        // Without this, a budget set in one test would let pictures go in the next.
        cache()->setUnusedBudget(TextureCache::kUnlimited);
        cache()->removeAllTextures();
        cache()->clearMissingPaths();
        EngineTest::TearDown();
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, EveryAsyncRequestCompletesOnceIncludingRepeatsCachedAndMissing) {
    const std::string red = writeSolidPicture(writableDir_, "red.png", 4, 2, {255, 0, 0, 255});
    const std::string blue = writeSolidPicture(writableDir_, "blue.png", 3, 3, {0, 0, 255, 255});
    const std::string missing = writableDir_ + "nowhere.png";
    // This makes the later request for blue one for a picture that needs no loading.
    cache()->addImage(blue);  // already cached before the async request

    std::map<std::string, int> completions;
    std::map<std::string, Texture2D*> delivered;
    // Red is asked for three times, blue once and the missing file twice. Repeats made while a
    // load is pending must each get their own callback.
    const std::string requests[] = {red, red, blue, missing, red, missing};
    for (const std::string& path : requests) {
        // The maps are captured by reference, so all the requests have to complete before this
        // test returns.
        cache()->addImageAsync(path, [&, path](Texture2D* texture) {
            ++completions[path];
            delivered[path] = texture;
        });
    }
    // This holds for blue too: a cached picture does not call back from inside addImageAsync.
    EXPECT_TRUE(completions.empty()) << "completions run on the main thread in a later frame";

    ASSERT_TRUE(pumpFramesUntil([&] { return cache()->getPendingAsyncCount() == 0; }));
    runFrames(3);  // nothing more may arrive
    EXPECT_EQ(completions[red], 3);
    EXPECT_EQ(completions[blue], 1);
    EXPECT_EQ(completions[missing], 2);
    ASSERT_NE(delivered[red], nullptr);
    EXPECT_EQ(delivered[red], cache()->getTextureForKey(red));
    EXPECT_EQ(delivered[red]->getPixelsWide(), 4);
    EXPECT_EQ(delivered[blue], cache()->getTextureForKey(blue));
    // A failed load still completes, with a null texture, so nobody waits for it forever.
    EXPECT_EQ(delivered[missing], nullptr);
    EXPECT_EQ(cache()->getTextureForKey(missing), nullptr);
    // Two failed requests for one path leave a single entry.
    EXPECT_EQ(cache()->getMissingPaths(), std::vector<std::string>({missing}));
}

TEST_F(TextureCacheTest, ManyAsyncLoadsOfDistinctPicturesAllArrive) {
    constexpr int kPictures = 40;
    std::vector<std::string> paths;
    for (int i = 0; i < kPictures; ++i) {
        // Each picture has its own width, 8 to 47, so a texture handed to the wrong callback shows
        // up.
        paths.push_back(writeSolidPicture(writableDir_, "p" + std::to_string(i) + ".png", 8 + i, 8,
                                          {0, 200, 0, 255}));
    }
    int arrived = 0;
    int wrongSize = 0;
    for (int i = 0; i < kPictures; ++i) {
        cache()->addImageAsync(paths[static_cast<std::size_t>(i)], [&, i](Texture2D* texture) {
            ++arrived;
            // The comparison adds 0 or 1, and the null check comes first so that a failed load
            // counts as wrong and is not dereferenced.
            wrongSize += texture == nullptr || texture->getPixelsWide() != 8 + i;
        });
    }
    ASSERT_TRUE(pumpFramesUntil([&] { return arrived == kPictures; }));
    EXPECT_EQ(wrongSize, 0);
    EXPECT_EQ(cache()->getTextureCount(), static_cast<std::size_t>(kPictures));
}

TEST_F(TextureCacheTest, MissingPictureIsReportedAndSynchronousLoadsShareOneTexture) {
    const std::string path = writeSolidPicture(writableDir_, "a.png", 2, 2, {1, 2, 3, 255});
    Texture2D* first = cache()->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache()->addImage(path), first);
    EXPECT_EQ(cache()->addImage(writableDir_ + "gone.png"), nullptr);
    EXPECT_EQ(cache()->getMissingPaths().size(), 1u);

    // A texture still shown survives the cache being emptied.
    engine::RefPtr<Texture2D> shown(first);
    // The cache gives up its own reference, and the RefPtr keeps the texture alive although its
    // key is gone.
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureForKey(path), nullptr);
    EXPECT_EQ(shown->getPixelsWide(), 2);
}

TEST_F(TextureCacheTest, NaturalSizeIsPixelSizeOverContentScaleFactor) {
    Texture2D* texture =
        cache()->addImage(writeSolidPicture(writableDir_, "b.png", 60, 30, {9, 9, 9, 255}));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(60.f, 30.f));
    // The size follows the current scale and is not fixed at load time: the same texture goes from
    // 60 × 30 to 30 × 15 points.
    Director::getInstance()->setContentScaleFactor(2.f);
    EXPECT_EQ(texture->getContentSize(), engine::Size(30.f, 15.f));
}

TEST_F(TextureCacheTest, PixelsAreStoredPremultiplied) {
    const uint8_t halfRed[4] = {255, 0, 0, 128};
    Texture2D* texture = Texture2D::createWithPixels(halfRed, 1, 1);
    ASSERT_NE(texture, nullptr);
    // Red becomes 255 × 128 / 255 = 128, while alpha stays as it was.
    EXPECT_EQ(texture->getPixel(0, 0), Color4B(128, 0, 0, 128));
    // Column 1 lies outside a picture one pixel wide, and reading there gives transparent black.
    EXPECT_EQ(texture->getPixel(1, 0), Color4B(0, 0, 0, 0));
    // A picture without any width makes no texture.
    EXPECT_EQ(Texture2D::createWithPixels(halfRed, 0, 1), nullptr);
}

}  // namespace

TEST_F(TextureCacheTest, PackedPicturesKeepTheirPixelsSizeAndPathAndDrawFromOneAtlas) {
    const std::string red = writeSolidPicture(writableDir_, "red.png", 4, 2, {255, 0, 0, 255});
    const std::string blue = writeSolidPicture(writableDir_, "blue.png", 3, 3, {0, 0, 255, 255});
    const std::string missing = writableDir_ + "nowhere.png";
    // The result counts the pictures newly packed, so the missing file is passed over without
    // spoiling the rest.
    EXPECT_EQ(cache()->packIntoAtlas({red, blue, missing}), 2u);
    EXPECT_EQ(cache()->packIntoAtlas({red, blue}), 0u) << "already packed";
    Texture2D* redFrame = cache()->addImage(red);
    Texture2D* blueFrame = cache()->addImage(blue);
    ASSERT_NE(redFrame->getAtlas(), nullptr);
    EXPECT_EQ(redFrame->getAtlas(), blueFrame->getAtlas());
    EXPECT_EQ(redFrame->getPath(), red);
    EXPECT_EQ(redFrame->getPixelsWide(), 4);
    EXPECT_EQ(redFrame->getPixelsHigh(), 2);
    // (3, 1) is the last pixel of the 4 × 2 picture, and column 4 is the first beyond it. There
    // the atlas has other contents, which must not show through.
    EXPECT_EQ(redFrame->getPixel(3, 1), Color4B(255, 0, 0, 255));
    EXPECT_EQ(redFrame->getPixel(4, 1), Color4B(0, 0, 0, 0)) << "outside the picture";
    EXPECT_EQ(blueFrame->getPixel(0, 0), Color4B(0, 0, 255, 255));

    // Both are drawn from the atlas in one batch, each sampling only its own place in it.
    engine::RenderQueue queue;
    engine::Vertex corners[4];
    // Corners in the order of a sprite's quad: bottom left, bottom right, top left, top right,
    // with v running down.
    const float uv[4][2] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
    // The coordinates handed in are relative to the picture, and addQuad turns them into places in
    // the atlas.
    for (Texture2D* frame : {redFrame, blueFrame}) {
        for (int k = 0; k < 4; ++k) {
            corners[k].u = uv[k][0];
            corners[k].v = uv[k][1];
        }
        queue.addQuad(frame, engine::BlendFunc::alphaPremultiplied(), corners);
    }
    ASSERT_EQ(queue.commands().size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, redFrame->getAtlas());
    const Texture2D* atlas = redFrame->getAtlas();
    for (int f = 0; f < 2; ++f) {
        const Texture2D* frame = f == 0 ? redFrame : blueFrame;
        for (int k = 0; k < 4; ++k) {
            const engine::Vertex& v = queue.vertices()[static_cast<std::size_t>(4 * f + k)];
            // Steps half a pixel inwards before truncating. If a 4-pixel picture starts at atlas
            // column s, u = 0 gives s + 0.5 and so column s, while u = 1 gives s + 4 - 0.5 and so
            // s + 3. Without the step the right corner would read s + 4, outside the picture.
            const int x = static_cast<int>(v.u * atlas->getPixelsWide() - (uv[k][0] - 0.5f));
            const int y = static_cast<int>(v.v * atlas->getPixelsHigh() - (uv[k][1] - 0.5f));
            EXPECT_EQ(atlas->getPixel(x, y), frame->getPixel(0, 0)) << f << " corner " << k;
        }
    }
}

TEST_F(TextureCacheTest, OverItsBudgetTheCacheLetsTheLongestUnaskedUnshownPicturesGo) {
    // Four pictures of 4 x 4 pixels, 64 bytes each, loaded in this order; the first is shown. A
    // fifth, made at run time, could not be loaded again and stays whatever the budget.
    const std::vector<std::string> keys = {"shown", "oldest", "older", "newest"};
    std::map<std::string, std::string> paths;
    for (const std::string& key : keys) {
        paths[key] = writeSolidPicture(writableDir_, key + ".png", 4, 4, {0, 0, 255, 255});
        ASSERT_NE(cache()->addImage(paths[key]), nullptr);
    }
    // Sixteen pixels of four bytes each, the same 64 bytes as the loaded pictures.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    cache()->addTexture("drawn", Texture2D::createWithPixels(pixels.data(), 4, 4));
    engine::RefPtr<engine::Sprite> shown(engine::Sprite::create(paths["shown"]));
    // Drops the references that creating the objects left in the pool, so that the sprite lives on
    // through `shown` alone.
    engine::AutoreleasePool::getInstance().drain();
    // Lists the surviving keys in the order of `keys`, not of use. Looking a texture up with
    // getTextureForKey does not count as asking for it: otherwise these checks would make "newest"
    // the latest, and it would outlast "oldest" below.
    const auto kept = [&] {
        std::vector<std::string> names;
        for (const std::string& key : keys) {
            if (cache()->getTextureForKey(paths[key]) != nullptr) {
                names.push_back(key);
            }
        }
        return names;
    };
    using Names = std::vector<std::string>;

    cache()->trimUnused();
    EXPECT_EQ(kept(), (Names{"shown", "oldest", "older", "newest"})) << "no budget by default";

    // Three unshown pictures make 192 bytes against a budget of 128, so one has to go. After the
    // repeated request the longest unasked is "older". The shown picture takes nothing from the
    // budget.
    cache()->setUnusedBudget(2 * 64);
    cache()->addImage(paths["oldest"]);  // asked for again: now the latest
    cache()->trimUnused();
    EXPECT_EQ(kept(), (Names{"shown", "oldest", "newest"}));

    // A picture no longer shown counts against the budget from then on.
    shown = nullptr;
    // Now "shown", "oldest" and "newest" are all unshown, again 192 bytes, and only one fits in
    // 64. "oldest" stays because it was asked for last.
    cache()->setUnusedBudget(64);
    cache()->trimUnused();
    EXPECT_EQ(kept(), (Names{"oldest"}));
    EXPECT_NE(cache()->getTextureForKey("drawn"), nullptr);
    // A picture let go loads again when asked for.
    EXPECT_NE(cache()->addImage(paths["older"]), nullptr);
    // Letting a picture go is not a failed load and must not be reported as one.
    EXPECT_TRUE(cache()->getMissingPaths().empty());
}
