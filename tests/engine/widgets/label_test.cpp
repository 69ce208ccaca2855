/*
 * Checks how a text label is measured, wrapped, aligned, rendered and drawn, with each test run
 * once per font listed at the end. A label can reach the render queue in two ways: short
 * single-line text as quads cut from a glyph atlas, other text as one texture rendered whole. Both
 * must look alike, so one test lays the atlas quads over a canvas in software and compares it with
 * the whole rendering. The pixel checks look for colours or for the first inked column instead of
 * stored images, which keeps them independent of a font's exact shapes.
 */
#include "engine/widgets/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_env.h"
#include "tests/support/test_fonts.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::TextHAlignment;

class LabelTest : public stackvale::test::EngineTest,
                  public ::testing::WithParamInterface<const char*> {
  protected:
    // The scale factor belongs to the shared director, so it is put back here, or a test that
    // changes it would affect those after it.
    void TearDown() override {
        engine::Director::getInstance()->setContentScaleFactor(1.f);
        EngineTest::TearDown();
    }
    // The check is not fatal, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value. A null label is therefore still handed to the caller.
    Label* make(const std::string& text, float size = 30.f) {
        Label* label = Label::createWithTTF(text, GetParam(), size);
        EXPECT_NE(label, nullptr);
        return label;
    }
};

/// Whether any pixel of the texture satisfies `test`.
template <typename Test>
bool anyPixel(const engine::Texture2D* t, Test test) {
    for (int y = 0; y < t->getPixelsHigh(); ++y) {
        for (int x = 0; x < t->getPixelsWide(); ++x) {
            if (test(t->getPixel(x, y))) return true;
        }
    }
    return false;
}

/// Leftmost column with a visible pixel within rows [top, bottom); -1 if none.
int firstInkColumn(const engine::Texture2D* t, int top, int bottom) {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. The row
    // range must lie within the texture.
    for (int x = 0; x < t->getPixelsWide(); ++x) {
        for (int y = top; y < bottom; ++y) {
            // Pixels at half alpha or less are passed over, so a faint smoothed edge does not
            // count as ink.
            if (t->getPixel(x, y).a > 128) return x;
        }
    }
    return -1;
}

TEST_P(LabelTest, ContentSizeIsTheMeasuredText) {
    Label* shortText = make("Play");
    Label* longText = make("Play the quick game");
    Label* bigger = Label::createWithTTF("Play", GetParam(), 60.f);
    Label* empty = make("");
    EXPECT_GT(shortText->getContentSize().width, 20.f);
    EXPECT_GT(longText->getContentSize().width, 2.f * shortText->getContentSize().width);
    // The height of a line comes from the font and size, not from how much text it holds.
    EXPECT_EQ(longText->getContentSize().height, shortText->getContentSize().height);
    // Twice the font size should give about twice the height; 1.8 leaves room for rounding.
    EXPECT_GT(bigger->getContentSize().height, 1.8f * shortText->getContentSize().height);
    EXPECT_EQ(empty->getContentSize(), engine::Size());
    // An empty label has no texture at all, so code that reads one must allow for null.
    EXPECT_EQ(empty->getTexture(), nullptr);

    const float before = shortText->getContentSize().width;
    shortText->setString("Play again");
    EXPECT_GT(shortText->getContentSize().width, before);
}

TEST_P(LabelTest, WrapsAtTheMaximumLineWidth) {
    const std::string text = "Stack the floors as high as you can and earn diamonds";
    Label* oneLine = make(text);
    Label* wrapped = make(text);
    wrapped->setMaxLineWidth(200.f);
    EXPECT_LE(wrapped->getContentSize().width, 200.f);
    // One unwrapped line serves as the unit of height, so the text must have broken several times.
    EXPECT_GT(wrapped->getContentSize().height, 3.f * oneLine->getContentSize().height);
    // A single word wider than the line is broken rather than left sticking out.
    Label* word = make("Supercalifragilisticexpialidocious");
    word->setMaxLineWidth(100.f);
    EXPECT_LE(word->getContentSize().width, 100.f);
    EXPECT_GT(word->getContentSize().height, oneLine->getContentSize().height);
    // Explicit line breaks count without wrapping too.
    EXPECT_GT(make("a\nb")->getContentSize().height, 1.8f * make("a")->getContentSize().height);
}

TEST_P(LabelTest, OutlineGrowsTheLabelAndIsDrawnInItsColour) {
    Label* plain = make("Best 120");
    Label* outlined = make("Best 120");
    outlined->setTextColor({255, 255, 255, 255});
    outlined->enableOutline({255, 0, 0, 255}, 3.f);
    // The outline of 3 is added on both sides, so width and height each grow by 6.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 6.f);
    EXPECT_FLOAT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6.f);

    const engine::Texture2D* pixels = outlined->getTexture();
    ASSERT_NE(pixels, nullptr);
    // Looks for a solid pixel of the outline's red, then for a solid near-white one of the text.
    // The thresholds leave room for blending where the two meet.
    EXPECT_TRUE(anyPixel(pixels, [](Color4B p) { return p.a == 255 && p.r > 200 && p.g < 40; }));
    EXPECT_TRUE(anyPixel(
        pixels, [](Color4B p) { return p.a == 255 && p.r > 240 && p.g > 240 && p.b > 240; }));
    outlined->disableOutline();
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
}

TEST_P(LabelTest, AlignsShortLinesWithinTheWidestLine) {
    auto inkOfSecondLine = [&](TextHAlignment alignment) {
        // The wide first line sets the label's width, and the narrow second one has plenty of room
        // to shift within it.
        Label* label = make("WWWWWWWW\ni");
        label->setHorizontalAlignment(alignment);
        const engine::Texture2D* t = label->getTexture();
        // Only the rows below the middle are searched, with 4 more skipped, so that ink from the
        // first line is not picked up.
        return firstInkColumn(t, t->getPixelsHigh() / 2 + 4, t->getPixelsHigh());
    };
    const int left = inkOfSecondLine(TextHAlignment::Left);
    const int centre = inkOfSecondLine(TextHAlignment::Center);
    const int right = inkOfSecondLine(TextHAlignment::Right);
    // firstInkColumn gives -1 when it finds nothing, which would make the comparisons below
    // meaningless.
    EXPECT_GE(left, 0);
    // Centring shifts the line by half the free width and right alignment by all of it, so both
    // steps should be clearly visible.
    EXPECT_GT(centre, left + 40);
    EXPECT_GT(right, centre + 40);

    // Spaces typed before a line break do not shift a centred line.
    Label* spacedFirst = make("WW   \nWWWWWWWW");
    Label* reference = make("WW\nWWWWWWWW");
    spacedFirst->setHorizontalAlignment(TextHAlignment::Center);
    reference->setHorizontalAlignment(TextHAlignment::Center);
    EXPECT_GT(make("WW   ")->getContentSize().width,
              make("WW")->getContentSize().width);  // kept at the end
    const engine::Texture2D* a = spacedFirst->getTexture();
    const int ink = firstInkColumn(a, 0, a->getPixelsHigh() / 2 - 4);
    const engine::Texture2D* b = reference->getTexture();
    // Had the spaces been counted, the first WW would start further left than the reference by
    // half their width.
    EXPECT_EQ(ink, firstInkColumn(b, 0, b->getPixelsHigh() / 2 - 4));
}

TEST_P(LabelTest, RendersAtTheContentScaleFactorAndOnlyAfterChanges) {
    Label* normal = make("Score 42");
    // Set after the first label is measured and before the second is made, so the two can be
    // compared across factors.
    engine::Director::getInstance()->setContentScaleFactor(2.f);
    Label* sharp = make("Score 42");
    // The size in layout units stays nearly the same; only the number of pixels doubles. The
    // margin of 2 allows for glyph measures rounding differently at the larger scale.
    EXPECT_NEAR(sharp->getContentSize().width, normal->getContentSize().width, 2.f);
    const engine::Texture2D* pixels = sharp->getTexture();
    ASSERT_NE(pixels, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(pixels->getPixelsWide()),
                    2.f * sharp->getContentSize().width);
    EXPECT_FLOAT_EQ(static_cast<float>(pixels->getPixelsHigh()),
                    2.f * sharp->getContentSize().height);

    // Kept as an id, since the texture may be replaced below and a new one could even get the same
    // address.
    const uint64_t firstRendering = pixels->getId();
    EXPECT_EQ(sharp->getTexture()->getId(), firstRendering);  // unchanged: the same rendering
    // Setting the text it already has must not cause a new rendering, whereas the colour change
    // below must.
    sharp->setString("Score 42");
    EXPECT_EQ(sharp->getTexture()->getId(), firstRendering);
    sharp->setTextColor({0, 0, 255, 255});
    const engine::Texture2D* blue = sharp->getTexture();
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(blue->getId(), firstRendering);
    EXPECT_TRUE(anyPixel(blue, [](Color4B p) { return p.a == 255 && p.b == 255 && p.r == 0; }));
}

TEST_P(LabelTest, DrawsItsTextOverItsContentRectangle) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Label* label = make("Stackvale\nrises");  // two lines: rendered whole
    label->setPosition(300.f, 400.f);
    label->setOpacity(128);
    scene->addChild(label);
    const engine::RenderQueue& queue = engine::Director::getInstance()->renderRunningScene();
    ASSERT_EQ(queue.commands().size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, label->getTexture());
    const auto& v = queue.vertices();
    const engine::Rect box = label->getBoundingBox();
    // Vertex 0 is the bottom-left corner and vertex 3 the top-right, so two vertices are enough to
    // fix the rectangle.
    EXPECT_FLOAT_EQ(v[0].position.x, box.getMinX());
    EXPECT_FLOAT_EQ(v[0].position.y, box.getMinY());
    EXPECT_FLOAT_EQ(v[3].position.x, box.getMaxX());
    EXPECT_FLOAT_EQ(v[3].position.y, box.getMaxY());
    EXPECT_EQ(v[0].color, Color4B(128, 128, 128, 128));  // premultiplied opacity
}

/// Lays the label's glyph quads (scale 1, drawn at the origin, unscaled) over a transparent
/// canvas of its rendered size, premultiplied "over" as the renderer blends them.
std::vector<Color4B> composeGlyphQuads(const engine::RenderQueue& queue, int width, int height) {
    // The canvas holds floats so that overlapping glyphs do not add a rounding error with every
    // blend.
    std::vector<float> canvas(static_cast<std::size_t>(width) * height * 4, 0.f);
    const auto& v = queue.vertices();
    for (const engine::DrawCommand& command : queue.commands()) {
        const engine::Texture2D* page = command.texture;
        // Each quad takes six indices. The first refers to its bottom-left vertex, and the
        // top-right one lies three further on.
        for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
            const engine::Vertex& bottomLeft = v[queue.indices()[i]];
            const engine::Vertex& topRight = v[queue.indices()[i] + 3];
            const int left = static_cast<int>(std::lround(bottomLeft.position.x));
            // Scene y grows upwards but pixel rows count downwards, so the top row is the height
            // minus the quad's upper edge.
            const int top = height - static_cast<int>(std::lround(topRight.position.y));
            const int cellX = static_cast<int>(std::lround(bottomLeft.u * page->getPixelsWide()));
            const int cellY = static_cast<int>(std::lround(topRight.v * page->getPixelsHigh()));
            const int cellW = static_cast<int>(std::lround(topRight.position.x)) - left;
            // This comes out negative, which is why the loop below runs to -cellH. With height 40
            // and a quad from y 5 to 35, top is 5 and cellH is 5 - 40 + 5 = -30, giving 30 rows.
            const int cellH = static_cast<int>(std::lround(bottomLeft.position.y)) - height + top;
            for (int y = 0; y < -cellH; ++y) {
                for (int x = 0; x < cellW; ++x) {
                    const int cx = left + x, cy = top + y;
                    // A glyph's cell may reach past the edge of the label, and that part has no
                    // place on the canvas.
                    if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
                    // Only the page's alpha is used, as the glyph's coverage; the colour comes
                    // from the vertex.
                    const float coverage = page->getPixel(cellX + x, cellY + y).a / 255.f;
                    const Color4B& c = bottomLeft.color;
                    float* d = &canvas[(static_cast<std::size_t>(cy) * width + cx) * 4];
                    const float src[4] = {c.r * coverage, c.g * coverage, c.b * coverage,
                                          c.a * coverage};
                    // The source is already multiplied by its alpha, so it is added unscaled and
                    // only the canvas is dimmed: alpha 255 replaces what was there, alpha 0 leaves
                    // it as it is.
                    for (int k = 0; k < 4; ++k) d[k] = src[k] + d[k] * (1.f - src[3] / 255.f);
                }
            }
        }
    }
    std::vector<Color4B> pixels;
    for (std::size_t i = 0; i < canvas.size(); i += 4) {
        pixels.push_back({static_cast<uint8_t>(std::lround(canvas[i])),
                          static_cast<uint8_t>(std::lround(canvas[i + 1])),
                          static_cast<uint8_t>(std::lround(canvas[i + 2])),
                          static_cast<uint8_t>(std::lround(canvas[i + 3]))});
    }
    return pixels;
}

TEST_P(LabelTest, ShortTextIsDrawnFromTheGlyphAtlasAsItWouldBeRendered) {
    struct Case {
        const char* text;
        float outline;
    } cases[] = {
        {"0", 0.f},     {"1234567890", 0.f}, {"12345", 0.f},           {" + 10", 0.f},
        {"98765", 2.f}, {"X 2", 1.f},        {"Not Enough Coin", 1.f},
    };
    for (const Case& c : cases) {
        Label* label = make(c.text);
        // Puts the label's bottom-left corner at the origin, where composeGlyphQuads expects it.
        label->setAnchorPoint({0.f, 0.f});
        label->setTextColor({54, 162, 233, 255});
        if (c.outline > 0.f) label->enableOutline({255, 255, 255, 255}, c.outline);
        engine::RenderQueue queue;
        label->visit(queue, engine::AffineTransform::identity());
        ASSERT_TRUE(label->isDrawnFromGlyphAtlas()) << c.text;
        // Asking for the texture gives the whole rendering even though the label was just drawn
        // from the atlas, which supplies the picture to compare with.
        const engine::Texture2D* rendered = label->getTexture();
        ASSERT_NE(rendered, nullptr);
        const int width = rendered->getPixelsWide(), height = rendered->getPixelsHigh();
        const std::vector<Color4B> drawn = composeGlyphQuads(queue, width, height);
        int worst = 0;
        int differing = 0;
        long inkRendered = 0, inkDrawn = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color4B a = rendered->getPixel(x, y);
                const Color4B b = drawn[static_cast<std::size_t>(y) * width + x];
                // The largest difference among the four channels. The 8-bit values are widened to
                // int before subtracting, so a negative result does not wrap round.
                const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                                 std::abs(a.b - b.b), std::abs(a.a - b.a)});
                worst = std::max(worst, difference);
                differing += difference > 16 ? 1 : 0;
                inkRendered += a.a;
                inkDrawn += b.a;
            }
        }
        // The same glyphs in the same places; only where two glyphs' edges overlap may their
        // blending differ a little.
        EXPECT_LE(worst, 64) << c.text;
        // At most one pixel in a hundred may be off by more than 16: for 100 x 40 pixels that is
        // 40.
        EXPECT_LE(differing, width * height / 100) << c.text;
        // The total alpha must agree within one per cent, which also catches a small error spread
        // over many pixels.
        EXPECT_NEAR(static_cast<double>(inkDrawn), static_cast<double>(inkRendered),
                    0.01 * static_cast<double>(inkRendered))
            << c.text;
    }
}

TEST_P(LabelTest, LongOrSeveralLinesOfTextOrGlyphsTooBigForTheAtlasAreRenderedWhole) {
    struct Case {
        const char* text;
        float size;
    } cases[] = {
        {"Cannot connect to server, please try again later", 30.f},
        {"Two\nlines", 30.f},
        {"W", 400.f},  // wider than the atlas
    };
    for (const Case& c : cases) {
        Label* label = make(c.text, c.size);
        engine::RenderQueue queue;
        label->visit(queue, engine::AffineTransform::identity());
        EXPECT_FALSE(label->isDrawnFromGlyphAtlas()) << c.text;
        // One command carrying the label's own texture shows that the text was not split into
        // glyphs.
        ASSERT_EQ(queue.commands().size(), 1u);
        EXPECT_EQ(queue.commands()[0].texture, label->getTexture());
    }
}

TEST_P(LabelTest, ASetContentSizeIsABoxTheTextIsAlignedIn) {
    const std::string message = "Cannot connect to server, please try again later";
    Label* boxed = make(message, 20.f);
    boxed->setAnchorPoint({0.f, 0.f});
    boxed->setHorizontalAlignment(TextHAlignment::Center);
    boxed->setVerticalAlignment(engine::TextVAlignment::Center);
    boxed->setContentSize({300.f, 400.f});
    EXPECT_EQ(boxed->getContentSize(), engine::Size(300.f, 400.f));
    // With a box set, the content size reports the box, so the extent of the text has to be asked
    // for separately.
    const engine::Size text = boxed->getTextSize();
    EXPECT_LE(text.width, 300.f);  // wraps at the box
    EXPECT_GT(text.height, 1.5f * make("C", 20.f)->getContentSize().height);

    engine::RenderQueue queue;
    boxed->visit(queue, engine::AffineTransform::identity());
    ASSERT_EQ(queue.vertices().size(), 4u);
    const auto& v = queue.vertices();
    // The free space is split evenly: text 280 wide in the box of 300 would start at x 10.
    EXPECT_NEAR(v[0].position.x, (300.f - text.width) / 2.f, 0.01f);   // drawn at its own size,
    EXPECT_NEAR(v[0].position.y, (400.f - text.height) / 2.f, 0.01f);  // not stretched to the box
    EXPECT_NEAR(v[3].position.x - v[0].position.x, text.width, 0.01f);

    boxed->setContentSize({});  // back to the measured size
    EXPECT_EQ(boxed->getContentSize(), make(message, 20.f)->getContentSize());
}

TEST_P(LabelTest, MissingFontGivesNoLabel) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/no-such-font.ttf", 20.f), nullptr);
    // A size of zero is refused even when the font exists.
    EXPECT_EQ(Label::createWithTTF("x", GetParam(), 0.f), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GameFonts, LabelTest,
                         ::testing::Values(stackvale::test::robotoFont(),
                                           stackvale::test::displayFont()));

}  // namespace
