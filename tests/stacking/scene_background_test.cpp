/*
 * Checks the sky behind the tower: two stacked gradient layers that scroll down and are replaced
 * from below to above, the pictures that a new layer gets for the current step, and the objects
 * that fly across. updateCurrentStep chooses the kind of decoration, and a layer takes it up when
 * it is stacked, so the tests set the step first and then scroll. Heights, flights and picture
 * choices come from rand(), which the tests seed and replay to know what to expect. Expected sizes
 * are worked out from the pictures themselves and from the unit.
 */
#include "stacking/scene_background.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "catalogue/catalogue.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "tests/support/game_scene_test.h"

namespace {

using engine::Color4B;
using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// A visible area off the world origin, with a unit whose multiples are not whole points.
const Size kVisible(546.f, 900.f);
const Vec2 kOrigin(30.f, 50.f);
constexpr float kLayerHeight = 900.f;
constexpr float kUnit = 27.3f;
constexpr float kW = 546.f;
constexpr float kH = 900.f;
constexpr int kTheme = 2;  // "theme_3/"

// Compares texture pointers, which relies on the cache giving one texture per path. A null node or
// one that is not a sprite counts as not showing the picture.
bool shows(const Node* node, const std::string& path) {
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite != nullptr &&
           sprite->getTexture() == engine::TextureCache::getInstance()->addImage(path);
}

// The size of the picture as loaded, before the sky scales it, so that the expected proportions
// follow the asset.
Size naturalSize(const std::string& path) {
    return Sprite::create(path)->getContentSize();
}

void expectPoint(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void expectSize(const Size& actual, const Size& expected) {
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Takes indices into skyColors for the lower and the upper edge.
void expectColors(const engine::LayerGradient* layer, int bottom, int top) {
    // Shaded upwards: the start colour sits on the bottom edge.
    EXPECT_EQ(layer->getVector(), Vec2(0.f, 1.f));
    EXPECT_EQ(layer->getStartColor(), Color4B(skyColors[bottom]));
    EXPECT_EQ(layer->getEndColor(), Color4B(skyColors[top]));
}

/// The seed after which the C library's rand() gives a value whose remainder by `divisor` is
/// `wanted` first.
unsigned seedGiving(int wanted, int divisor) {
    // Tries seeds from 1 upwards. The wanted value must lie in 0 to divisor - 1, or the search
    // would not end. The search uses up the first value, so the caller has to seed again with the
    // result.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % divisor == wanted) {
            return seed;
        }
    }
}

// Owns the sky under test, built on the fixture's scene with the off-origin area above.
class SceneBackgroundTest : public stackvale::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        sky_ = std::make_unique<SceneBackground>(scene_, kTheme, kVisible, kOrigin, kLayerHeight,
                                                 kUnit);
    }
    void TearDown() override {
        // The sky goes first, while the scene it was built on is still there.
        sky_.reset();
        GameSceneTest::TearDown();
    }

    /// Scrolls just far enough for the lowest layer to leave; returns the layer stacked on top.
    engine::LayerGradient* recycle() {
        engine::LayerGradient* lowest = sky_->gradientLayers.front().get();
        // Layers move by 0.75 of the scroll, so the distance is divided by that, and one point is
        // added to pass the edge. At the start this is 900 / 0.75 + 1 = 1201: the ground layer
        // moves 900.75 and ends at y = -850.75, just below the edge at -850.
        sky_->scrollDown((lowest->getPositionY() - kOrigin.y + kLayerHeight) / 0.75f + 1.f);
        EXPECT_EQ(sky_->gradientLayers.size(), 2u);
        // One layer must have left and one arrived, or the layer returned would not be a new one.
        EXPECT_NE(sky_->gradientLayers.front().get(), lowest);
        return sky_->gradientLayers.back().get();
    }

    // A reference to the live list of children: its contents change as the driver runs, so a test
    // that needs an object later has to hold a reference to it.
    const std::vector<Node*>& flyingObjects() const { return sky_->objectLayer->getChildren(); }

    std::unique_ptr<SceneBackground> sky_;
};

TEST_F(SceneBackgroundTest, StartsWithTheGroundLayerAndOneAboveIt) {
    ASSERT_EQ(sky_->gradientLayers.size(), 2u);
    // The two gradient layers and the layer for flying objects.
    EXPECT_EQ(scene_->getChildrenCount(), 3u);
    // The index names the lower colour of the topmost layer, here the one shaded from 1 to 2.
    EXPECT_EQ(sky_->colorIndex, 1);

    engine::LayerColor* objects = sky_->objectLayer.get();
    EXPECT_EQ(objects->getParent(), scene_);
    EXPECT_EQ(objects->getLocalZOrder(), 1);
    EXPECT_EQ(objects->getPosition(), kOrigin);
    EXPECT_EQ(objects->getContentSize(), kVisible);
    // The object layer is a mere container, so its own colour must not cover the sky.
    EXPECT_EQ(objects->getOpacity(), 0);
    EXPECT_EQ(objects->getChildrenCount(), 0u);

    engine::LayerGradient* ground = sky_->gradientLayers[0].get();
    EXPECT_EQ(ground->getParent(), scene_);
    EXPECT_EQ(ground->getLocalZOrder(), 0);
    EXPECT_EQ(ground->getPosition(), kOrigin);
    EXPECT_EQ(ground->getContentSize(), Size(kW, kLayerHeight));
    expectColors(ground, 0, 1);
    ASSERT_EQ(ground->getChildrenCount(), 2u);
    const Size parallaxNatural = naturalSize("theme_3/parallax_1.png");
    // The picture is stretched to the full width and keeps its proportions.
    const Size parallaxSize(kW, kW * parallaxNatural.height / parallaxNatural.width);
    Node* parallax = ground->getChildren()[0];
    EXPECT_TRUE(shows(parallax, "theme_3/parallax_1.png"));
    expectSize(parallax->getContentSize(), parallaxSize);
    // On the ground layer the parallax picture is centred in the visible area; on the layer above
    // it stands on the lower edge, at half its own height.
    expectPoint(parallax->getPosition(), {kW / 2, kH / 2});
    EXPECT_EQ(parallax->getLocalZOrder(), 0);
    Node* landscape = ground->getChildren()[1];
    EXPECT_TRUE(shows(landscape, "theme_3/first_bg.png"));
    const Size landscapeNatural = naturalSize("theme_3/first_bg.png");
    const float landscapeHeight = kW * landscapeNatural.height / landscapeNatural.width;
    expectSize(landscape->getContentSize(), {kW, landscapeHeight});
    // Half its height up, so the landscape stands on the layer's lower edge.
    expectPoint(landscape->getPosition(), {kW / 2, landscapeHeight / 2});
    EXPECT_EQ(landscape->getLocalZOrder(), 1);

    engine::LayerGradient* above = sky_->gradientLayers[1].get();
    EXPECT_EQ(above->getParent(), scene_);
    EXPECT_EQ(above->getLocalZOrder(), 0);
    EXPECT_EQ(above->getPosition(), Vec2(kOrigin.x, kOrigin.y + kLayerHeight));
    EXPECT_EQ(above->getContentSize(), Size(kW, kLayerHeight));
    // Colour 1 ends the ground layer and begins this one, so no seam shows between them.
    expectColors(above, 1, 2);
    ASSERT_EQ(above->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(above->getChildren()[0], "theme_3/parallax_1.png"));
    expectSize(above->getChildren()[0]->getContentSize(), parallaxSize);
    expectPoint(above->getChildren()[0]->getPosition(), {kW / 2, parallaxSize.height / 2});
}

TEST_F(SceneBackgroundTest,
       FourThirdsOfALayerLeaveTheGroundLayerOnTheEdgeAndTheNextScrollRecyclesIt) {
    // The references keep both layers readable after the sky drops the ground layer.
    engine::RefPtr<engine::LayerGradient> ground = sky_->gradientLayers[0];
    engine::RefPtr<engine::LayerGradient> above = sky_->gradientLayers[1];
    // 120 scrolls of 10 move the layers 1200 * 0.75 = 900, one layer height. The steps of 7.5 are
    // exact in a float, which lets the positions below be compared for equality.
    for (int i = 0; i < 120; ++i) {
        sky_->scrollDown(10.f);  // 1200 = 4 L / 3
    }
    EXPECT_EQ(ground->getPositionY(), kOrigin.y - kLayerHeight);
    EXPECT_EQ(above->getPositionY(), kOrigin.y);
    ASSERT_EQ(sky_->gradientLayers.size(), 2u);
    // A layer whose top lies exactly on the lower edge is still kept; it has to pass the edge to
    // be replaced.
    EXPECT_EQ(sky_->gradientLayers[0].get(), ground.get());

    // Another 0.075 points are enough to push it past.
    sky_->scrollDown(0.1f);
    EXPECT_EQ(ground->getParent(), nullptr);
    EXPECT_EQ(ground->getChildrenCount(), 0u);
    ASSERT_EQ(sky_->gradientLayers.size(), 2u);
    EXPECT_EQ(sky_->gradientLayers[0].get(), above.get());
    engine::LayerGradient* next = sky_->gradientLayers[1].get();
    EXPECT_EQ(next->getParent(), scene_);
    // The new layer is placed from the one below it, not from a fixed height, so the overshoot
    // leaves no gap.
    EXPECT_FLOAT_EQ(next->getPositionY(), above->getPositionY() + kLayerHeight);
    EXPECT_EQ(next->getPositionX(), kOrigin.x);
    expectColors(next, 2, 3);
    EXPECT_EQ(scene_->getChildrenCount(), 3u);
}

TEST_F(SceneBackgroundTest, ALongScrollRecyclesOneLayerAtATime) {
    engine::RefPtr<engine::LayerGradient> above = sky_->gradientLayers[1];
    // The layers move 6750 points, seven and a half layer heights, which puts both of them below
    // the screen. Still one call replaces one layer: the survivor lies at 950 - 6750 = -5800 and
    // the new one at -4900.
    sky_->scrollDown(10.f * kLayerHeight);
    ASSERT_EQ(sky_->gradientLayers.size(), 2u);
    EXPECT_EQ(sky_->gradientLayers[0].get(), above.get());
    EXPECT_FLOAT_EQ(sky_->gradientLayers[1]->getPositionY(), above->getPositionY() + kLayerHeight);
    EXPECT_EQ(sky_->colorIndex, 2);
    EXPECT_EQ(scene_->getChildrenCount(), 3u);
}

TEST_F(SceneBackgroundTest, LayersWalkThroughTheSkyColoursThenStayNightBlue) {
    // The two starting layers used the pairs 0-1 and 1-2, so the first recycled one begins at
    // colour 2.
    for (int k = 2; k <= 20; ++k) {
        SCOPED_TRACE(k);
        engine::LayerGradient* layer = recycle();
        // The last change of colour is 15 to 16. Layers after it have 16 at both ends, and
        // colorIndex stops at 15 so that it cannot run past the table.
        if (k <= 15) {
            expectColors(layer, k, k + 1);
        } else {
            expectColors(layer, 16, 16);
        }
    }
    EXPECT_EQ(sky_->colorIndex, 15);
}

TEST_F(SceneBackgroundTest, GroundStepLayersAlternateTheThemesTwoParallaxPictures) {
    // Both starting layers show parallax_1, so the first recycled layer brings parallax_2.
    const char* expected[] = {"theme_3/parallax_2.png", "theme_3/parallax_1.png",
                              "theme_3/parallax_2.png"};
    for (const char* picture : expected) {
        engine::LayerGradient* layer = recycle();
        ASSERT_EQ(layer->getChildrenCount(), 1u);
        EXPECT_TRUE(shows(layer->getChildren()[0], picture)) << picture;
    }
    // A step change does not restart the alternation.
    sky_->updateCurrentStep(0);
    EXPECT_TRUE(shows(recycle()->getChildren()[0], "theme_3/parallax_1.png"));
}

TEST_F(SceneBackgroundTest, CloudsDriftAcrossAndStartOverForever) {
    // Set before the recycling, because the layers already stacked keep the decoration they were
    // built with.
    sky_->updateCurrentStep(1);
    engine::LayerGradient* layer = recycle();
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    // One cloud's picture, its height as a share of the layer, its direction and the seconds for
    // one crossing.
    struct Cloud {
        const char* picture;
        float heightShare;
        bool toRight;
        float duration;
    };
    const Cloud clouds[] = {
        {"deco/cloud_1.png", 0.25f, true, 35.f},
        {"deco/cloud_2.png", 0.5f, false, 30.f},
        {"deco/cloud_3.png", 0.75f, true, 40.f},
    };
    // Where each cloud is along its way at a moment: the share of the crossing done.
    auto expectAlongTheWay = [&](double seconds) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << clouds[i].picture << " at " << seconds << " s");
            const Node* cloud = layer->getChildren()[i];
            const float w = naturalSize(clouds[i].picture).width;
            // The remainder starts the crossing over: at 36 s cloud 1 has done 1/35 of its second
            // way, cloud 2 has done 6/30, and cloud 3 is at 36/40 of its first.
            const double done = std::fmod(seconds, clouds[i].duration) / clouds[i].duration;
            // A crossing begins and ends with the cloud just out of sight, half its width beyond
            // either edge, which makes the way kW + w long.
            const double crossed = (kW + w) * done;
            const double x = clouds[i].toRight ? -w / 2 + crossed : kW + w / 2 - crossed;
            expectPoint(cloud->getPosition(),
                        {static_cast<float>(x), clouds[i].heightShare * kLayerHeight}, 0.05f);
        }
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(clouds[i].picture);
        const Node* cloud = layer->getChildren()[i];
        EXPECT_TRUE(shows(cloud, clouds[i].picture));
        // The clouds are sized by scale to four units of height, so their content size stays that
        // of the picture.
        EXPECT_NEAR(cloud->getScale() * cloud->getContentSize().height, 4 * kUnit, 1e-3f);
        EXPECT_EQ(cloud->getContentSize(), naturalSize(clouds[i].picture));
    }
    expectAlongTheWay(0.0);
    driver_.advance(15.0);
    expectAlongTheWay(15.0);
    driver_.advance(21.0);
    expectAlongTheWay(36.0);  // clouds 1 and 2 have started over
    driver_.advance(9.0);
    expectAlongTheWay(45.0);  // and cloud 3
}

TEST_F(SceneBackgroundTest, AurorasPulseAndCycleThroughSixPictures) {
    sky_->updateCurrentStep(2);
    // Three pictures a layer out of six: the second layer goes on at 4 and the third starts again
    // at 1.
    const int expected[3][3] = {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}};
    engine::LayerGradient* last = nullptr;  // the earlier ones have scrolled away
    for (const auto& numbers : expected) {
        engine::LayerGradient* layer = recycle();
        last = layer;
        ASSERT_EQ(layer->getChildrenCount(), 3u);
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(shows(layer->getChildren()[j],
                              "deco/aurora_" + std::to_string(numbers[j]) + ".png"))
                << numbers[j];
        }
    }

    const float heights[3] = {0.25f, 0.5f, 0.75f};
    std::vector<Sprite*> auroras;
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        auto* aurora = static_cast<Sprite*>(last->getChildren()[j]);
        auroras.push_back(aurora);
        const Size natural = naturalSize("deco/aurora_" + std::to_string(j + 1) + ".png");
        // Ten units high, with the width following from the picture. Unlike the clouds, the
        // content size itself is set.
        const float w = natural.width * 10 * kUnit / natural.height;
        expectSize(aurora->getContentSize(), {w, 10 * kUnit});
        // The outer two sit a third of their width from the edge, so part of each hangs over it.
        const float xs[3] = {w / 3, kW / 2, kW - w / 3};
        expectPoint(aurora->getPosition(), {xs[j], heights[j] * kLayerHeight});
        EXPECT_EQ(aurora->getBlendFunc(), engine::BlendFunc::screen());
        EXPECT_EQ(aurora->getOpacity(), 32);
    }
    // No time has passed since the last layer was made, so the pulses start here. The first climbs
    // from 32 to 255 in 0.5 s; the second needs 0.8 s and stands at 32 + 223 * 0.625, about 171.
    driver_.advance(0.5);
    EXPECT_EQ(auroras[0]->getOpacity(), 255);
    EXPECT_NEAR(auroras[1]->getOpacity(), 32 + 223 * 0.5 / 0.8, 1.0);
    // At 1.5 s the first has taken 1 s to fall back to 32. The second turned at 0.8 s and is 0.7 s
    // into a fall of 1.5 s, at about 151.
    driver_.advance(1.0);
    EXPECT_EQ(auroras[0]->getOpacity(), 32);
    EXPECT_NEAR(auroras[1]->getOpacity(), 255 - 223 * 0.7 / 1.5, 1.0);
}

TEST_F(SceneBackgroundTest, PlanetsAppearOnceEachAndAStepChangeStartsAgainWithTheMoon) {
    sky_->updateCurrentStep(3);
    // The order in which they appear, two to a layer: layer k shows entries 2k and 2k + 1, so the
    // third layer brings Jupiter and Saturn.
    const char* order[8] = {"deco/ss_the_moon.png", "deco/ss_mecury.png",  "deco/ss_venus.png",
                            "deco/ss_mars.png",     "deco/ss_jupiter.png", "deco/ss_saturn.png",
                            "deco/ss_neptune.png",  "deco/ss_uranus.png"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        engine::LayerGradient* layer = recycle();
        ASSERT_EQ(layer->getChildrenCount(), 2u);
        for (int i = 0; i < 2; ++i) {
            auto* planet = static_cast<Sprite*>(layer->getChildren()[i]);
            EXPECT_TRUE(shows(planet, order[2 * k + i])) << order[2 * k + i];
            EXPECT_EQ(planet->getContentSize(), Size(16 * kUnit, 16 * kUnit));
            EXPECT_EQ(planet->getBlendFunc(), engine::BlendFunc::screen());
        }
        // The lower planet leans over the left edge and the upper one over the right, their
        // centres a third of their width inside.
        expectPoint(layer->getChildren()[0]->getPosition(), {16 * kUnit / 3, 0.25f * kLayerHeight});
        expectPoint(layer->getChildren()[1]->getPosition(),
                    {kW - 16 * kUnit / 3, 0.75f * kLayerHeight});
    }
    // With all eight shown, further layers are plain gradients.
    EXPECT_EQ(recycle()->getChildrenCount(), 0u);
    EXPECT_EQ(recycle()->getChildrenCount(), 0u);

    // Setting the same step again counts as a change too and restarts the row.
    sky_->updateCurrentStep(3);
    engine::LayerGradient* layer = recycle();
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_TRUE(shows(layer->getChildren()[0], "deco/ss_the_moon.png"));
    EXPECT_TRUE(shows(layer->getChildren()[1], "deco/ss_mecury.png"));
}

TEST_F(SceneBackgroundTest, GalaxiesAlternateSidesAndStarFieldsCycleFromEachStepChange) {
    sky_->updateCurrentStep(4);
    // What one layer should show: the galaxy's number, its side and the number of the star field
    // and its twinkles.
    struct Expected {
        int galaxy;
        bool onLeft;
        int stars;
    };
    // Four pictures of each kind: the fifth layer comes back to 1, and the sides keep alternating
    // through it.
    const Expected layers[] = {{1, true, 1},  {2, false, 2}, {3, true, 3},
                               {4, false, 4}, {1, true, 1},  {2, false, 2}};
    const float galaxyWidth = 10 * kUnit;
    for (const Expected& e : layers) {
        SCOPED_TRACE(e.galaxy);
        engine::LayerGradient* layer = recycle();
        ASSERT_EQ(layer->getChildrenCount(), 3u);
        auto* galaxy = static_cast<Sprite*>(layer->getChildren()[0]);
        auto* stars = static_cast<Sprite*>(layer->getChildren()[1]);
        auto* twinkles = static_cast<Sprite*>(layer->getChildren()[2]);
        const std::string galaxyPicture = "deco/galaxy_" + std::to_string(e.galaxy) + ".png";
        EXPECT_TRUE(shows(galaxy, galaxyPicture));
        EXPECT_TRUE(shows(stars, "deco/stars_bg_" + std::to_string(e.stars) + ".png"));
        EXPECT_TRUE(shows(twinkles, "deco/stars_twinkle_" + std::to_string(e.stars) + ".png"));
        const Size natural = naturalSize(galaxyPicture);
        expectSize(galaxy->getContentSize(),
                   {galaxyWidth, galaxyWidth * natural.height / natural.width});
        // The galaxy touches its side of the screen, with its centre half its width inside.
        expectPoint(galaxy->getPosition(),
                    {e.onLeft ? galaxyWidth / 2 : kW - galaxyWidth / 2, 0.5f * kLayerHeight});
        for (const Sprite* field : {stars, twinkles}) {
            // The star fields fill the visible area whatever the size of their pictures.
            EXPECT_EQ(field->getContentSize(), kVisible);
            expectPoint(field->getPosition(), {kW / 2, kH / 2});
        }
        for (const Sprite* picture : {galaxy, stars, twinkles}) {
            EXPECT_EQ(picture->getBlendFunc(), engine::BlendFunc::screen());
        }
        EXPECT_EQ(twinkles->getOpacity(), 255);
    }

    // After a step change the cycle starts again on the left; steps past 4 look like step 4.
    sky_->updateCurrentStep(5);
    engine::LayerGradient* layer = recycle();
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    EXPECT_TRUE(shows(layer->getChildren()[0], "deco/galaxy_1.png"));
    EXPECT_NEAR(layer->getChildren()[0]->getPositionX(), galaxyWidth / 2, 1e-3f);
    EXPECT_TRUE(shows(layer->getChildren()[1], "deco/stars_bg_1.png"));
    EXPECT_TRUE(shows(layer->getChildren()[2], "deco/stars_twinkle_1.png"));

    Node* galaxy = layer->getChildren()[0];
    Node* twinkles = layer->getChildren()[2];
    // The twinkles are halfway from 255 to 32 after 1.5 s, at about 143, and at their dimmest
    // after 2 s.
    driver_.advance(1.5);
    EXPECT_NEAR(twinkles->getOpacity(), 255 - 223 * 0.5, 1.0);
    driver_.advance(0.5);
    EXPECT_EQ(twinkles->getOpacity(), 32);
    // Five seconds in all since the layer was made: the galaxy has done half a turn.
    driver_.advance(3.0);
    EXPECT_NEAR(galaxy->getRotation(), 180.f, 1e-2f);
}

TEST_F(SceneBackgroundTest, AFlyingObjectSetsOffEveryTenSecondsWhileTheStepHasOne) {
    // Stops just short of the first ten seconds; the next advance crosses them.
    driver_.advance(9.95);
    EXPECT_TRUE(flyingObjects().empty());
    driver_.advance(0.1);
    ASSERT_EQ(flyingObjects().size(), 1u);
    // Held so that its state can be read after its flight has taken it off the layer.
    engine::RefPtr<Node> first = flyingObjects()[0];
    EXPECT_EQ(first->getLocalZOrder(), 4);
    EXPECT_EQ(first->getNumberOfRunningActions(), 2u);  // a bird: flight and wing beat
    // The see-through layer must not make its objects see-through.
    EXPECT_EQ(first->getDisplayedOpacity(), 255);
    EXPECT_EQ(first->getDisplayedColor(), engine::Color3B::white());

    // The longest flight path lasts 6 s, so whichever one was drawn is over by now.
    driver_.advance(6.0);
    EXPECT_TRUE(flyingObjects().empty());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);

    sky_->updateCurrentStep(2);
    // The step change did not restart the timer: the next object comes at 20 s, and it belongs to
    // the new step.
    driver_.advance(4.0);  // 20.05 s
    ASSERT_EQ(flyingObjects().size(), 1u);
    EXPECT_TRUE(shows(flyingObjects()[0], "deco/aircraft_1.png"));

    // Step 5 has no object. The wait spans two more timer periods and also lets the aircraft
    // finish its flight.
    sky_->updateCurrentStep(5);
    driver_.advance(20.0);
    EXPECT_TRUE(flyingObjects().empty());
}

TEST_F(SceneBackgroundTest, EachStepFliesItsOwnObjectAtOneOfTenHeights) {
    // The step, the function that launches its object, and the side of the picture that is scaled
    // to sizeUnits units: the height if scaledByHeight is set, otherwise the width.
    struct Case {
        int step;
        void (SceneBackground::*generate)();
        bool scaledByHeight;
        float sizeUnits;
    };
    const Case cases[] = {
        {0, &SceneBackground::generateDynamicObjectStep0, true, 1.5f},
        {1, &SceneBackground::generateDynamicObjectStep1, false, 3.f},
        {2, &SceneBackground::generateDynamicObjectStep2, false, 5.f},
        {3, &SceneBackground::generateDynamicObjectStep3, true, 3.f},
        {4, &SceneBackground::generateDynamicObjectStep4, true, 3.f},
    };
    for (const Case& c : cases) {
        for (unsigned seed : {7u, 12u, 2024u}) {
            SCOPED_TRACE(testing::Message() << "step " << c.step << ", seed " << seed);
            // What the object draws, in its order: the picture's choice (bird or balloon),
            // then the height, then the flight.
            std::srand(seed);
            // Replays the draws of the function under test from the same seed. The order matters:
            // one draw more or fewer, or two swapped, and the height and flight expected here
            // would no longer match.
            std::string picture;
            if (c.step == 0) {
                picture = "birds/frame_" + std::to_string(std::rand() % 4 + 1) + "_0.png";
            } else if (c.step == 1) {
                picture = "deco/air_balloon_" + std::to_string(std::rand() % 2 + 1) + ".png";
            } else {
                const char* fixed[] = {"deco/aircraft_1.png", "deco/spaceship_1.png",
                                       "deco/ufo_1.png"};
                picture = fixed[c.step - 2];
            }
            const int height = std::rand() % 10;
            const int flight = std::rand() % 6;

            // The same seed again, so the object now draws the values just worked out.
            std::srand(seed);
            (sky_.get()->*c.generate)();
            ASSERT_EQ(flyingObjects().size(), 1u);
            auto* object = static_cast<Sprite*>(flyingObjects()[0]);
            EXPECT_TRUE(shows(object, picture)) << picture;
            EXPECT_EQ(object->getLocalZOrder(), 4);
            const Size& size = object->getContentSize();
            const float scaled = (c.scaledByHeight ? size.height : size.width) * object->getScale();
            EXPECT_NEAR(scaled, c.sizeUnits * kUnit, 1e-3f);
            // Ten heights, two units apart, from a third of the visible height upwards, cut to
            // whole points: draw 3 gives 300 + 163.8, so 463.
            EXPECT_EQ(object->getPositionY(), std::floor(kH / 3 + 2 * kUnit * height));
            // Half the drawn width, so that the object starts just out of sight. Flights 0 to 2
            // begin on the left; 3 to 5 begin on the right with the picture mirrored.
            const float x0 = size.width * object->getScale() / 2;
            EXPECT_NEAR(object->getPositionX(), flight < 3 ? -x0 : kW + x0, 1e-3f);
            EXPECT_EQ(object->isFlippedX(), flight >= 3);
            // Clears the layer for the next seed, which expects to find exactly one object.
            sky_->objectLayer->removeAllChildren();
        }
    }
}

TEST_F(SceneBackgroundTest, SixFlightPathsCrossTheScreenAndEndByRemovingTheObject) {
    constexpr float x0 = 50.f;
    constexpr float y = 400.f;
    const float left = -x0;
    const float right = kW + x0;
    const float u = kUnit;
    // A moment in seconds from the start of a flight, with either a position or an angle to
    // compare; the flags say which.
    struct Checkpoint {
        double at;
        bool hasPosition;
        Vec2 position;
        bool hasAngle;
        float angle;
    };
    // Small makers for the table below: place checks a position, turn checks an angle, and the
    // other half is left out of the comparison.
    auto place = [](double at, Vec2 position) { return Checkpoint{at, true, position, false, 0}; };
    auto turn = [](double at, float angle) { return Checkpoint{at, false, {}, true, angle}; };
    struct Flight {
        float startX;
        bool mirrored;
        float startAngle;
        std::vector<Checkpoint> checkpoints;  // in time order, the last one ends the path
    };
    // In the order of the number drawn. Movement and rotation are listed separately because they
    // need not end together: the first flight starts its last leg at 3.5 s but has finished
    // turning at 3.8 s.
    const Flight flights[6] = {
        {left,
         false,
         -10.f,
         {turn(1.5, 0.f), place(1.5, {0.33f * kW, y + 4 * u}), place(3.5, {0.66f * kW, y + 4 * u}),
          turn(3.8, 15.f), place(5.5, {right, y - 4 * u})}},
        {left,
         false,
         -10.f,
         {turn(3.0, 0.f), place(3.0, {0.5f * kW, y + 6 * u}), place(6.0, {right, y + 6 * u})}},
        {left,
         false,
         0.f,
         {place(2.0, {0.33f * kW, y}), turn(2.0, -15.f), place(4.0, {0.8f * kW, y + 5 * u}),
          turn(4.0, 0.f), place(6.0, {right, y + 5 * u})}},
        {right,
         true,
         10.f,
         {place(2.0, {0.8f * kW, y + 4 * u}), turn(2.0, 0.f), place(4.0, {0.33f * kW, y + 4 * u}),
          turn(4.0, -15.f), place(6.0, {left, y})}},
        {right,
         true,
         10.f,
         {turn(1.3, 0.f), place(3.0, {0.5f * kW, y + 6 * u}), place(6.0, {left, y + 6 * u})}},
        {right,
         true,
         0.f,
         {place(2.0, {0.8f * kW, y}), turn(2.0, 15.f), place(4.0, {0.33f * kW, y + 5 * u}),
          turn(4.0, 0.f), place(6.0, {left, y + 5 * u})}},
    };
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(testing::Message() << "flight " << p);
        const Flight& flight = flights[p];
        engine::RefPtr<Sprite> object = Sprite::create("deco/ufo_1.png");
        sky_->objectLayer->addChild(object.get(), 4);
        // The flight reads the x it is given as the distance to stay outside the edge, and moves
        // the object to -50 or to kW + 50; y is the height the path is built on.
        object->setPosition(x0, y);
        // The flight is the next draw's remainder by 6, so this seed makes it choose flight p.
        std::srand(seedGiving(p, 6));
        sky_->runDynamicObjectAction(object.get());
        EXPECT_EQ(object->getPosition(), Vec2(flight.startX, y));
        EXPECT_EQ(object->isFlippedX(), flight.mirrored);
        EXPECT_EQ(object->getRotation(), flight.startAngle);

        double now = 0.0;
        for (const Checkpoint& c : flight.checkpoints) {
            SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
            // Checkpoints that share a moment are compared without moving time on.
            if (c.at > now) {
                driver_.advance(c.at - now);
                now = c.at;
            }
            if (c.hasPosition) {
                expectPoint(object->getPosition(), c.position, 0.01f);
            }
            if (c.hasAngle) {
                EXPECT_NEAR(object->getRotation(), c.angle, 1e-2f);
            }
        }
        // The removal follows the last movement, so it gets one more frame.
        driver_.step();
        EXPECT_EQ(object->getParent(), nullptr);
        EXPECT_EQ(object->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(SceneBackgroundTest, ABirdBeatsItsWingsEveryFifthOfASecond) {
    // The bird is the first draw of the step 0 object; the same seed is set again so that it picks
    // this one.
    std::srand(99);
    const int bird = std::rand() % 4 + 1;
    std::srand(99);
    sky_->generateDynamicObjectStep0();
    ASSERT_EQ(flyingObjects().size(), 1u);
    auto* object = static_cast<Sprite*>(flyingObjects()[0]);
    const std::string frame = "birds/frame_" + std::to_string(bird) + "_";
    const int shown[] = {0, 1, 2, 3, 0, 1};
    // Moves to the middle of a wing picture. The pictures change every 0.05 s, so the readings
    // stay half a picture away from a change; four pictures make the beat of 0.2 s.
    driver_.advance(0.025);
    for (int f : shown) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(shows(object, frame + std::to_string(f) + ".png"));
        driver_.advance(0.05);
    }
    // Changing the picture must not change the bird's size on the screen.
    EXPECT_NEAR(object->getContentSize().height * object->getScale(), 1.5f * kUnit, 1e-3f);
}

TEST_F(SceneBackgroundTest, DeletingTheSkyLeavesNothingInTheScene) {
    sky_->updateCurrentStep(1);
    recycle();  // clouds on the move
    // Past the ten-second mark, so that the sky is deleted with an object in flight as well.
    driver_.advance(10.05);
    ASSERT_EQ(flyingObjects().size(), 1u);
    // References to the nodes the sky has made, layers and pictures alike, so that they can still
    // be inspected once it is gone.
    std::vector<engine::RefPtr<Node>> made = {sky_->objectLayer.get(), flyingObjects()[0]};
    for (auto& layer : sky_->gradientLayers) {
        made.emplace_back(layer.get());
        for (Node* picture : layer->getChildren()) {
            made.emplace_back(picture);
        }
    }
    sky_.reset();
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    for (const auto& node : made) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(node->getChildrenCount(), 0u);
        // An action still running could go on moving a node that the sky no longer looks after.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
    // Long enough for two more flying objects, had the timer survived.
    driver_.advance(20.0);  // the flying-object timer is gone too
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(SceneBackgroundTest, CanBeDeletedAfterItsSceneIsGone) {
    engine::RefPtr<engine::LayerColor> objects = sky_->objectLayer;
    // Takes the running scene down before the sky, the reverse of the order in the fixture's
    // TearDown.
    engine::Director::getInstance()->reset();
    driver_.step();
    EXPECT_EQ(objects->getParent(), nullptr);
    // The sky must clear its own layers here although they no longer hang in a scene.
    sky_.reset();
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

}  // namespace
