/*
 * Drives a button with simulated touches and checks both what it reports and what it draws. The
 * fixture puts one button with three pictures in the scene, and its callback adds to a press
 * counter that the tests read back. The look is checked in two ways: by comparing the current
 * texture with a picture's cache entry, and by rendering the running scene and reading its
 * vertices. Tests that read vertices empty the scene first, since leftover nodes would be drawn as
 * well. Where a look is animated, the test advances the driver's clock before reading it.
 */
#include "engine/widgets/button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/engine/widgets/widget_fixture.h"
#include "tests/support/test_fonts.h"

namespace {

using engine::Button;
using engine::Vec2;

class ButtonTest : public stackvale::test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The pictures share one size but have separate cache keys, so a test can tell which look
        // is showing by comparing textures.
        button_ = Button::create(
            stackvale::test::cacheSolidPicture("test/normal", 100, 40, {255, 0, 0, 255}),
            stackvale::test::cacheSolidPicture("test/pressed", 100, 40, {0, 255, 0, 255}),
            stackvale::test::cacheSolidPicture("test/disabled", 100, 40, {90, 90, 90, 255}));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // button_ without checking it for null.
        ASSERT_NE(button_, nullptr);
        button_->setPosition(500.f, 800.f);  // covers x 450..550, y 780..820
        // The count lives in the fixture and adds up over a test, so a test with several presses
        // either resets it or expects the running total.
        button_->addTouchEndedCallback([this](Button*) { ++presses_; });
        scene_->addChild(button_);
    }

    /// A node under the button whose listener claims every touch and counts them.
    int* countTouchesBeneath() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBeneath_;
            return true;
        };
        engine::Node* below = engine::Node::create();
        // Order -1 puts the node behind the button, so with scene graph priority the button is
        // offered a touch before this listener.
        scene_->addChild(below, -1);
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, below);
        // Returned as a pointer so that the caller sees touches counted after this call.
        return &touchesBeneath_;
    }

    // Not an owning pointer: a test that takes the button out of the scene and still needs it must
    // hold a RefPtr of its own.
    Button* button_ = nullptr;
    int presses_ = 0;
    int touchesBeneath_ = 0;
};

TEST_F(ButtonTest, ActsWhenATouchThatBeganOnItEndsOnIt) {
    const Vec2 inside{520.f, 810.f};
    const Vec2 outside{620.f, 810.f};
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        int presses;
    };
    // The last case presses on one corner and lifts on the opposite one: 500 - 50 and 800 - 20,
    // then 500 + 50 and 800 + 20.
    const Case cases[] = {
        {"tap inside", {inside, inside}, 1},
        {"lifted outside", {inside, outside}, 0},
        {"began outside", {outside, inside}, 0},
        {"slid out and back", {inside, outside, inside, inside}, 1},
        {"edge counts as inside", {{450.f, 780.f}, {550.f, 820.f}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on the same button, so the count starts afresh for each.
        presses_ = 0;
        const int finger = driver_.touchDown(c.path.front());
        // Only the points between the first and the last are moves. A path of two points has none;
        // the path of four moves outside, then back inside, and lifts there.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) driver_.touchMove(finger, c.path[i]);
        driver_.touchUp(finger, c.path.back());
        EXPECT_EQ(presses_, c.presses);
        // Whether or not the press acted, lifting the finger must end the highlight.
        EXPECT_FALSE(button_->isHighlighted());
    }
}

TEST_F(ButtonTest, ShowsPressedWhileHeldOnIt) {
    auto* cache = engine::TextureCache::getInstance();
    EXPECT_EQ(button_->getCurrentTexture(), cache->getTextureForKey("test/normal"));
    const int finger = driver_.touchDown({500.f, 800.f});
    EXPECT_TRUE(button_->isHighlighted());
    EXPECT_EQ(button_->getCurrentTexture(), cache->getTextureForKey("test/pressed"));
    // x 700 is past the right edge at 550, so the normal picture returns although the finger is
    // still down.
    driver_.touchMove(finger, {700.f, 800.f});
    EXPECT_EQ(button_->getCurrentTexture(), cache->getTextureForKey("test/normal"));
    driver_.touchUp(finger, {700.f, 800.f});

    // Taken off the screen mid-press and shown again: not stuck pressed.
    engine::RefPtr<Button> keep(button_);
    const int held = driver_.touchDown({500.f, 800.f});
    button_->removeFromParentAndCleanup(false);
    driver_.touchUp(held, {500.f, 800.f});
    scene_->addChild(button_);
    EXPECT_FALSE(button_->isHighlighted());
    // Neither press acted: the first was lifted outside at x 700, the second while the button was
    // out of the scene.
    EXPECT_EQ(presses_, 0);
}

// The first quad drawn, as a world rectangle, and its vertex colour.
struct DrawnQuad {
    engine::Rect rect;
    engine::Color4B colour;
};

// Renders the scene and takes the smallest and largest coordinates of the first four vertices, so
// the result does not depend on the order of the corners. With fewer than four it records a
// failure and returns an empty quad instead of reading past the end; the calling test carries on.
DrawnQuad drawnQuad() {
    const auto& v = engine::Director::getInstance()->renderRunningScene().vertices();
    if (v.size() < 4) {
        ADD_FAILURE() << "nothing drawn";
        return {};
    }
    float left = v[0].position.x, right = left, bottom = v[0].position.y, top = bottom;
    for (std::size_t i = 1; i < 4; ++i) {
        left = std::min(left, v[i].position.x);
        right = std::max(right, v[i].position.x);
        bottom = std::min(bottom, v[i].position.y);
        top = std::max(top, v[i].position.y);
    }
    return {{left, bottom, right - left, top - bottom}, v[0].color};
}

// Takes the centre rather than a corner, so a shrink about the centre changes only the expected
// width and height.
void expectRect(const engine::Rect& rect, float x, float y, float width, float height) {
    EXPECT_NEAR(rect.getMidX(), x, 1e-3f);
    EXPECT_NEAR(rect.getMidY(), y, 1e-3f);
    EXPECT_NEAR(rect.size.width, width, 1e-3f);
    EXPECT_NEAR(rect.size.height, height, 1e-3f);
}

TEST_F(ButtonTest, WithoutAPressedPictureItShrinksWhileHeldButStillTakesItsWholeSize) {
    // The fixture's button would otherwise supply the first quad that drawnQuad reads.
    scene_->removeAllChildren();
    Button* plain = Button::create(
        stackvale::test::cacheSolidPicture("test/plain", 100, 40, {255, 255, 255, 255}));
    ASSERT_NE(plain, nullptr);
    plain->setPosition(500.f, 800.f);
    plain->setScale(2.f);  // its own scale stays; the press look comes on top: 200 x 80
    plain->addTouchEndedCallback([this](Button*) { ++presses_; });
    scene_->addChild(plain);
    expectRect(drawnQuad().rect, 500.f, 800.f, 200.f, 80.f);

    const int finger = driver_.touchDown({500.f, 800.f});
    // Gives the shrink time to finish: 200 x 0.9 is 180 and 80 x 0.9 is 72.
    driver_.advance(0.2);
    EXPECT_FLOAT_EQ(plain->getPressScale(), 0.9f);
    expectRect(drawnQuad().rect, 500.f, 800.f, 180.f, 72.f);  // shrunk about its centre
    // Near the edge: outside what is drawn, still on the button.
    driver_.touchMove(finger, {597.f, 838.f});
    EXPECT_TRUE(plain->isHighlighted());
    driver_.touchUp(finger, {597.f, 838.f});
    EXPECT_EQ(presses_, 1);
    driver_.advance(0.1);
    EXPECT_GT(plain->getPressScale(), 0.9f);  // on its way back
    driver_.advance(0.5);
    EXPECT_FLOAT_EQ(plain->getPressScale(), 1.f);
    expectRect(drawnQuad().rect, 500.f, 800.f, 200.f, 80.f);

    // Taken off the screen mid-press and shown again: drawn at rest.
    engine::RefPtr<Button> keep(plain);
    const int held = driver_.touchDown({500.f, 800.f});
    driver_.advance(0.2);
    plain->removeFromParentAndCleanup(false);
    driver_.touchUp(held, {500.f, 800.f});
    scene_->addChild(plain);
    // Read without advancing the clock: the scale must already be back at 1, not still growing
    // towards it.
    EXPECT_FLOAT_EQ(plain->getPressScale(), 1.f);
}

TEST_F(ButtonTest, PicturesOfItsOwnReplaceThePressAndDisabledLooks) {
    Button* plain = Button::create(
        stackvale::test::cacheSolidPicture("test/plain", 100, 40, {255, 255, 255, 255}));
    ASSERT_NE(plain, nullptr);
    // Both go on and off the scene below.
    const engine::RefPtr<Button> keepPlain(plain);
    const engine::RefPtr<Button> keepPictured(button_);
    plain->setTitleFontName(stackvale::test::robotoFont());
    plain->setTitleText("SPIN");
    plain->setTitleColor({255, 255, 0});
    // The tint is red and the title yellow, so greying shows in different channels: 255 becomes
    // 150 in each, giving (150, 0, 0) and (150, 150, 0).
    plain->setColor({255, 0, 0});
    struct Case {
        const char* name;
        Button* button;
        engine::Color4B disabledColour;
    };
    const Case cases[] = {
        {"greyed without a disabled picture", plain, {150, 0, 0, 255}},
        {"its own disabled picture, untinted", button_, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        c.button->setPosition(500.f, 800.f);
        scene_->addChild(c.button);
        c.button->setEnabled(false);
        // This is the vertex colour, which holds the tint and not the picture's pixels. That is
        // why the pictured button is expected to be white although its pictures are red, green and
        // grey.
        EXPECT_EQ(drawnQuad().colour, c.disabledColour);
        // Enabling again must restore the full tint, so the greying may not overwrite the colour
        // that was set.
        c.button->setEnabled(true);
        EXPECT_EQ(drawnQuad().colour, (c.button == plain ? engine::Color4B(255, 0, 0, 255)
                                                         : engine::Color4B(255, 255, 255, 255)));
    }
    plain->setEnabled(false);
    EXPECT_EQ(plain->getTitleLabel()->getTextColor(), engine::Color4B(150, 150, 0, 255));
    plain->setEnabled(true);
    EXPECT_EQ(plain->getTitleLabel()->getTextColor(), engine::Color4B(255, 255, 0, 255));

    // With a pressed picture the picture is the pressed look: no shrinking.
    scene_->removeAllChildren();
    scene_->addChild(button_);
    const int finger = driver_.touchDown({500.f, 800.f});
    driver_.advance(0.2);
    EXPECT_FLOAT_EQ(button_->getPressScale(), 1.f);
    expectRect(drawnQuad().rect, 500.f, 800.f, 100.f, 40.f);
    driver_.touchUp(finger, {500.f, 800.f});
}

TEST_F(ButtonTest, SwallowsItsTouchesButADisabledButtonIgnoresThem) {
    const int* beneath = countTouchesBeneath();
    driver_.tap({500.f, 800.f});
    EXPECT_EQ(presses_, 1);
    EXPECT_EQ(*beneath, 0);

    button_->setEnabled(false);
    EXPECT_EQ(button_->getCurrentTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("test/disabled"));
    driver_.tap({500.f, 800.f});
    EXPECT_EQ(presses_, 1);
    EXPECT_EQ(*beneath, 1);  // the touch went through to what lies below

    // Disabled while held: the press does not act.
    button_->setEnabled(true);
    // The press starts on an enabled button, so disabling has to cancel a touch already under way.
    // The count stays at 1 from the first tap.
    const int finger = driver_.touchDown({500.f, 800.f});
    button_->setEnabled(false);
    driver_.touchUp(finger, {500.f, 800.f});
    EXPECT_EQ(presses_, 1);
}

TEST_F(ButtonTest, AButtonShrunkToNothingTakesNoTouch) {
    // As a popup panel about to pop in: scale 0, so the button covers no point of the screen.
    for (const Vec2& scale : {Vec2(0.f, 0.f), Vec2(0.f, 1.f)}) {
        button_->setScale(scale.x, scale.y);
        // (500, 800) is where the button stands. (50, 20) is the middle of a 100 x 40 button in
        // its own coordinates, so it would count as a hit if touches were compared without a valid
        // conversion.
        for (const Vec2& point : {Vec2(500.f, 800.f), Vec2(50.f, 20.f)}) {
            driver_.tap(point);
        }
    }
    EXPECT_EQ(presses_, 0);
}

TEST_F(ButtonTest, NineSliceStretchesOnlyTheCentre) {
    Button* framed = Button::create(
        stackvale::test::cacheSolidPicture("test/frame", 30, 30, {255, 255, 255, 255}));
    framed->setScale9Enabled(true);
    // The cells expected below correspond to caps of 5 on the left, 10 on the right, 5 at the top
    // and 10 at the bottom. The four differ in pairs so that swapped sides show up.
    framed->setCapInsets({5.f, 10.f, 5.f, 10.f});
    // With the anchor at the corner and no position set, vertex positions equal the button's own
    // coordinates.
    framed->setAnchorPoint({0.f, 0.f});
    framed->setContentSize({200.f, 60.f});
    scene_->removeAllChildren();
    scene_->addChild(framed);
    const auto& v = engine::Director::getInstance()->renderRunningScene().vertices();
    ASSERT_EQ(v.size(), 9u * 4u);
    // Cells are numbered from the bottom left, with 4 in the middle and 8 at the top right. Within
    // a cell, vertex 0 is the bottom-left corner and vertex 3 the top-right.
    auto expectCell = [&](int cell, float left, float bottom, float right, float top, float u0,
                          float u1) {
        SCOPED_TRACE(cell);
        const engine::Vertex* q = &v[static_cast<std::size_t>(cell) * 4];
        EXPECT_FLOAT_EQ(q[0].position.x, left);
        EXPECT_FLOAT_EQ(q[0].position.y, bottom);
        EXPECT_FLOAT_EQ(q[3].position.x, right);
        EXPECT_FLOAT_EQ(q[3].position.y, top);
        EXPECT_FLOAT_EQ(q[0].u, u0);
        EXPECT_FLOAT_EQ(q[3].u, u1);
    };
    expectCell(0, 0.f, 0.f, 5.f, 10.f, 0.f, 5.f / 30.f);  // bottom-left corner unstretched
    expectCell(4, 5.f, 10.f, 190.f, 55.f, 5.f / 30.f, 20.f / 30.f);  // centre takes the rest
    expectCell(8, 190.f, 55.f, 200.f, 60.f, 20.f / 30.f, 1.f);       // top-right corner unstretched
    EXPECT_FLOAT_EQ(v[0].v, 1.f);  // the bottom row of the node shows the bottom of the picture

    // Smaller than its corners: the corners shrink evenly, nothing turns inside out.
    framed->setContentSize({10.f, 60.f});
    const auto& small = engine::Director::getInstance()->renderRunningScene().vertices();
    ASSERT_GE(small.size(), 4u);
    // The side caps need 5 + 10 = 15 but only 10 is available, so both scale by 10 / 15 and the
    // left one becomes 10 / 3 wide.
    EXPECT_NEAR(small[3].position.x, 10.f / 3.f, 1e-4f);
}

TEST_F(ButtonTest, NormalPictureCanChangeAndAMissingOneKeepsTheOld) {
    const std::string off =
        stackvale::test::cacheSolidPicture("test/off", 60, 30, {0, 0, 255, 255});
    ASSERT_TRUE(button_->loadTextureNormal(off));
    EXPECT_EQ(button_->getCurrentTexture(), engine::TextureCache::getInstance()->addImage(off));
    // The content size follows the new picture, and with it the area that takes touches.
    EXPECT_EQ(button_->getContentSize(), engine::Size(60.f, 30.f));
    driver_.tap({500.f, 800.f});  // still a working button, now 60 x 30
    EXPECT_EQ(presses_, 1);

    EXPECT_FALSE(button_->loadTextureNormal("hub/no_such_picture.png"));
    EXPECT_EQ(button_->getCurrentTexture(), engine::TextureCache::getInstance()->addImage(off));
    EXPECT_EQ(engine::TextureCache::getInstance()->getMissingPaths().size(), 1u);
    // The failed load was intended, so its entry is cleared from the shared cache's list.
    engine::TextureCache::getInstance()->clearMissingPaths();
}

TEST_F(ButtonTest, TitleIsCentredAndMissingPicturesGiveNoButton) {
    button_->setTitleText("PLAY");
    // The text is remembered while there is no font: the label made later already says PLAY.
    EXPECT_EQ(button_->getTitleLabel(), nullptr);  // no font yet
    button_->setTitleFontName(stackvale::test::robotoFont());
    button_->setTitleFontSize(20.f);
    button_->setTitleColor({0, 0, 255});
    engine::Label* title = button_->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "PLAY");
    EXPECT_EQ(title->getTextColor(), engine::Color4B(0, 0, 255, 255));
    // Half of 100 x 40, in the button's own coordinates.
    EXPECT_EQ(title->getPosition(), Vec2(50.f, 20.f));
    EXPECT_GT(title->getContentSize().width, 20.f);

    EXPECT_EQ(Button::create("hub/no_such_button.png"), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->getMissingPaths().size(), 1u);
    engine::TextureCache::getInstance()->clearMissingPaths();
}

}  // namespace
