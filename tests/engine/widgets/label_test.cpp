#include "engine/widgets/label.h"

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "tests/support/headless_env.h"
#include "tests/support/test_fonts.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::TextHAlignment;

class LabelTest : public stackvale::test::EngineTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setContentScaleFactor(1.f);
        EngineTest::TearDown();
    }
    Label* make(const std::string& text, float size = 30.f) {
        Label* label = Label::createWithTTF(text, stackvale::test::robotoFont(), size);
        EXPECT_NE(label, nullptr);
        return label;
    }
};

const uint8_t* pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
}

/// Leftmost column with a visible pixel within rows [top, bottom); -1 if none.
int firstInkColumn(const SDL_Surface* s, int top, int bottom) {
    for (int x = 0; x < s->w; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (pixelAt(s, x, y)[3] > 128) return x;
        }
    }
    return -1;
}

TEST_F(LabelTest, ContentSizeIsTheMeasuredText) {
    Label* shortText = make("Play");
    Label* longText = make("Play the quick game");
    Label* bigger = Label::createWithTTF("Play", stackvale::test::robotoFont(), 60.f);
    Label* empty = make("");
    EXPECT_GT(shortText->getContentSize().width, 20.f);
    EXPECT_GT(longText->getContentSize().width, 2.f * shortText->getContentSize().width);
    EXPECT_EQ(longText->getContentSize().height, shortText->getContentSize().height);
    EXPECT_GT(bigger->getContentSize().height, 1.8f * shortText->getContentSize().height);
    EXPECT_EQ(empty->getContentSize(), engine::Size());
    EXPECT_EQ(empty->getRenderedText(), nullptr);

    const float before = shortText->getContentSize().width;
    shortText->setString("Play again");
    EXPECT_GT(shortText->getContentSize().width, before);
}

TEST_F(LabelTest, WrapsAtTheMaximumLineWidth) {
    const std::string text = "Stack the floors as high as you can and earn diamonds";
    Label* oneLine = make(text);
    Label* wrapped = make(text);
    wrapped->setMaxLineWidth(200.f);
    EXPECT_LE(wrapped->getContentSize().width, 200.f);
    EXPECT_GT(wrapped->getContentSize().height, 3.f * oneLine->getContentSize().height);
    // A single word wider than the line is broken rather than left sticking out.
    Label* word = make("Supercalifragilisticexpialidocious");
    word->setMaxLineWidth(100.f);
    EXPECT_LE(word->getContentSize().width, 100.f);
    EXPECT_GT(word->getContentSize().height, oneLine->getContentSize().height);
    // Explicit line breaks count without wrapping too.
    EXPECT_GT(make("a\nb")->getContentSize().height, 1.8f * make("a")->getContentSize().height);
}

TEST_F(LabelTest, OutlineGrowsTheLabelAndIsDrawnInItsColour) {
    Label* plain = make("Best 120");
    Label* outlined = make("Best 120");
    outlined->setTextColor({255, 255, 255, 255});
    outlined->enableOutline({255, 0, 0, 255}, 3.f);
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 6.f);
    EXPECT_FLOAT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6.f);

    const SDL_Surface* pixels = outlined->getRenderedText();
    ASSERT_NE(pixels, nullptr);
    bool redEdge = false;
    bool whiteCore = false;
    for (int y = 0; y < pixels->h; ++y) {
        for (int x = 0; x < pixels->w; ++x) {
            const uint8_t* p = pixelAt(pixels, x, y);
            redEdge |= p[3] == 255 && p[0] > 200 && p[1] < 40;
            whiteCore |= p[3] == 255 && p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
    }
    EXPECT_TRUE(redEdge);
    EXPECT_TRUE(whiteCore);
    outlined->disableOutline();
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
}

TEST_F(LabelTest, AlignsShortLinesWithinTheWidestLine) {
    auto inkOfSecondLine = [&](TextHAlignment alignment) {
        Label* label = make("WWWWWWWW\ni");
        label->setHorizontalAlignment(alignment);
        const SDL_Surface* s = label->getRenderedText();
        return firstInkColumn(s, s->h / 2 + 4, s->h);
    };
    const int left = inkOfSecondLine(TextHAlignment::Left);
    const int centre = inkOfSecondLine(TextHAlignment::Center);
    const int right = inkOfSecondLine(TextHAlignment::Right);
    EXPECT_GE(left, 0);
    EXPECT_GT(centre, left + 40);
    EXPECT_GT(right, centre + 40);
}

TEST_F(LabelTest, RendersAtTheContentScaleFactorAndOnlyAfterChanges) {
    Label* normal = make("Score 42");
    engine::Director::getInstance()->setContentScaleFactor(2.f);
    Label* sharp = make("Score 42");
    EXPECT_NEAR(sharp->getContentSize().width, normal->getContentSize().width, 2.f);
    const SDL_Surface* pixels = sharp->getRenderedText();
    ASSERT_NE(pixels, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(pixels->w), 2.f * sharp->getContentSize().width);
    EXPECT_FLOAT_EQ(static_cast<float>(pixels->h), 2.f * sharp->getContentSize().height);

    EXPECT_EQ(sharp->getRenderedText(), pixels);  // unchanged: the same rendering
    sharp->setString("Score 42");
    EXPECT_EQ(sharp->getRenderedText(), pixels);
    sharp->setTextColor({0, 0, 255, 255});
    const SDL_Surface* blue = sharp->getRenderedText();
    ASSERT_NE(blue, nullptr);
    bool anyBlue = false;
    for (int y = 0; y < blue->h && !anyBlue; ++y) {
        for (int x = 0; x < blue->w && !anyBlue; ++x) {
            const uint8_t* p = pixelAt(blue, x, y);
            anyBlue = p[3] == 255 && p[2] == 255 && p[0] == 0;
        }
    }
    EXPECT_TRUE(anyBlue);
}

TEST_F(LabelTest, MissingFontGivesNoLabel) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/no-such-font.ttf", 20.f), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", stackvale::test::robotoFont(), 0.f), nullptr);
}

}  // namespace
