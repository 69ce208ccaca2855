/*
 * Keeps the sky filled while the tower climbs. scrollDown() moves the gradient layers and drops
 * the lowest once it is out of view; updateBackgroundColorLayer() then stacks the next one on the
 * survivor and dresses it for currentStep. Independently, a repeating action on objectLayer
 * launches a flying object whose kind also depends on currentStep. The picture counters are shared
 * between layers, so each decoration carries on where the previous layer stopped until
 * updateCurrentStep() restarts them.
 */
#include "stacking/scene_background.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "catalogue/catalogue.h"
#include "engine/actions/actions.h"
#include "ui/node_sizing.h"

namespace {

// From this colorIndex on, new layers are one flat colour. The last gradient is built at index 14
// and runs from skyColors[15] to skyColors[16], so no read goes past entry 16.
constexpr int kFirstPlainColor = 15;
constexpr int kAuroraCount = 6;
constexpr int kStarFieldCount = 4;
constexpr float kFlightInterval = 10.f;
constexpr int kFlyingObjectZ = 4;
// The low end of the aurora and twinkle fades, about an eighth of full opacity, so they dim
// without vanishing.
constexpr uint8_t kDimOpacity = 32;

engine::Sprite* screenBlended(const std::string& path, const engine::BlendFunc& blend) {
    auto* sprite = engine::Sprite::create(path);
    sprite->setBlendFunc(blend);
    return sprite;
}

/// Stops whatever runs on a layer and its pictures, then takes it off the scene with them.
void removeLayer(engine::Node* layer) {
    for (engine::Node* child : layer->getChildren()) {
        child->stopAllActions();
    }
    // For objectLayer this ends the launch timer, whose callback holds a raw pointer to the
    // SceneBackground.
    layer->stopAllActions();
    layer->removeAllChildrenWithCleanup(true);
    layer->removeFromParentAndCleanup(true);
}

/// One leg of a flight: where the object heads and how long it takes.
struct FlightLeg {
    /// Share of the screen width to head for; kLeavesScreen for the far edge, just off screen.
    double widthShare;
    // In seconds. Zero marks an unused leg and ends the path there.
    float duration;
    // Height above the launch height, not above the previous leg: 4 followed by -4 means a descent
    // of eight units.
    float riseUnits;
};
constexpr double kLeavesScreen = -1.0;

/// A wait, then a turn to an absolute angle.
struct FlightTurn {
    // Counted from the end of the previous turn. In the first plan the object is level at 1 + 0.5
    // = 1.5 s and reaches 15 degrees at 1.5 + 1.8 + 0.5 = 3.8 s, within a flight of 5.5 s.
    float wait;
    float duration;
    float angle;
};

/// Legs and turns in order; unused entries are left zero.
struct FlightPlan {
    FlightLeg legs[3];
    FlightTurn turns[2];
    float startRotation;
    // Swaps the entry and exit edges and mirrors the picture. Width shares are still measured from
    // the left.
    bool fromRight;
};

// Entries left out of the braces are zero, which is what stops the loops in
// runDynamicObjectAction(). The first three plans enter from the left and the last three from the
// right. The random pick there uses the table's size of 6 as a literal, so both must change
// together.
constexpr FlightPlan kFlightPlans[6] = {
    {{{0.33, 1.5f, 4.f}, {0.66, 2.f, 4.f}, {kLeavesScreen, 2.f, -4.f}},
     {{1.f, 0.5f, 0.f}, {1.8f, 0.5f, 15.f}},
     -10.f,
     false},
    {{{0.5, 3.f, 6.f}, {kLeavesScreen, 3.f, 6.f}}, {{2.5f, 0.5f, 0.f}}, -10.f, false},
    {{{0.33, 2.f, 0.f}, {0.8, 2.f, 5.f}, {kLeavesScreen, 2.f, 5.f}},
     {{1.5f, 0.5f, -15.f}, {1.5f, 0.5f, 0.f}},
     0.f,
     false},
    {{{0.8, 2.f, 4.f}, {0.33, 2.f, 4.f}, {kLeavesScreen, 2.f, 0.f}},
     {{1.5f, 0.5f, 0.f}, {1.5f, 0.5f, -15.f}},
     10.f,
     true},
    {{{0.5, 3.f, 6.f}, {kLeavesScreen, 3.f, 6.f}}, {{1.f, 0.3f, 0.f}}, 10.f, true},
    {{{0.8, 2.f, 0.f}, {0.33, 2.f, 5.f}, {kLeavesScreen, 2.f, 5.f}},
     {{1.5f, 0.5f, 15.f}, {1.5f, 0.5f, 0.f}},
     0.f,
     true},
};

}  // namespace

const std::array<std::array<std::string, 2>, SceneBackground::kThemeCount>
    SceneBackground::parallaxPictures = {{
        {"theme_1/parallax_1.png", "theme_1/parallax_2.png"},
        {"theme_2/parallax_1.png", "theme_2/parallax_2.png"},
        {"theme_3/parallax_1.png", "theme_3/parallax_2.png"},
        {"theme_4/parallax_1.png", "theme_4/parallax_2.png"},
        {"theme_5/parallax_1.png", "theme_5/parallax_2.png"},
        {"theme_6/parallax_1.png", "theme_6/parallax_2.png"},
    }};

const std::array<std::string, SceneBackground::kThemeCount> SceneBackground::groundPictures = {
    "theme_1/first_bg.png", "theme_2/first_bg.png", "theme_3/first_bg.png",
    "theme_4/first_bg.png", "theme_5/first_bg.png", "theme_6/first_bg.png",
};

const std::array<std::string, 8> SceneBackground::planetPictures = {
    "deco/ss_the_moon.png", "deco/ss_mecury.png", "deco/ss_venus.png",   "deco/ss_mars.png",
    "deco/ss_jupiter.png",  "deco/ss_saturn.png", "deco/ss_neptune.png", "deco/ss_uranus.png",
};

const std::array<std::string, 4> SceneBackground::galaxyPictures = {
    "deco/galaxy_1.png",
    "deco/galaxy_2.png",
    "deco/galaxy_3.png",
    "deco/galaxy_4.png",
};

// The order matters: generateDynamicObjectStep0() picks a start of 0, 4, 8 or 12 and takes four
// consecutive entries as one bird.
const std::array<std::string, 16> SceneBackground::birdFrames = {
    "birds/frame_1_0.png", "birds/frame_1_1.png", "birds/frame_1_2.png", "birds/frame_1_3.png",
    "birds/frame_2_0.png", "birds/frame_2_1.png", "birds/frame_2_2.png", "birds/frame_2_3.png",
    "birds/frame_3_0.png", "birds/frame_3_1.png", "birds/frame_3_2.png", "birds/frame_3_3.png",
    "birds/frame_4_0.png", "birds/frame_4_1.png", "birds/frame_4_2.png", "birds/frame_4_3.png",
};

// themeIndex goes straight into the picture arrays, so it must lie between 0 and kThemeCount - 1.
// The scene must outlive this object, since later layers are added to it as well.
SceneBackground::SceneBackground(engine::Scene* scene, int themeIndex,
                                 const engine::Size& visibleSize, const engine::Vec2& origin,
                                 float layerHeight, float unit)
    : scene(scene),
      visibleSize(visibleSize),
      origin(origin),
      unit(unit),
      layerHeight(layerHeight),
      themeIndex(themeIndex) {
    const float w = visibleSize.width;

    objectLayer = engine::LayerColor::create({0, 0, 0, 0}, w, visibleSize.height);
    // A see-through holder: its zero opacity and black must not reach the objects on it.
    objectLayer->setCascadeOpacityEnabled(false);
    objectLayer->setCascadeColorEnabled(false);
    objectLayer->setPosition(origin);
    scene->addChild(objectLayer.get(), 1);

    // The bottom layer runs upwards from colour 0 to colour 1. The next one starts at colour 1, so
    // the seam between them does not show.
    auto* first = engine::LayerGradient::create(engine::Color4B(skyColors[0]),
                                                engine::Color4B(skyColors[1]), {0.f, 1.f});
    first->setContentSize({w, layerHeight});
    first->setPosition(origin);
    scene->addChild(first, 0);
    gradientLayers.emplace_back(first);

    auto* parallax = engine::Sprite::create(parallaxPictures[themeIndex][0]);
    sizeToWidth(parallax, w);
    parallax->setPosition(w / 2.f, visibleSize.height / 2.f);
    first->addChild(parallax, 0);
    auto* ground = engine::Sprite::create(groundPictures[themeIndex]);
    sizeToWidth(ground, w);
    ground->setPosition(w / 2.f, ground->getContentSize().height / 2.f);
    first->addChild(ground, 1);

    // Needs the first layer in gradientLayers already: it sees exactly one there and stacks the
    // second on top of it, so the view stays covered once scrolling starts.
    updateBackgroundColorLayer();

    // The wait comes first, so the first object appears after ten seconds. The step is looked up
    // at each launch, so a step change needs no new timer.
    objectLayer->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(kFlightInterval),
                                 engine::CallFunc::create([this] { generateDynamicObject(); }))));
}

// The object layer goes first, and its timer with it, so no launch can call into an object being
// destroyed.
SceneBackground::~SceneBackground() {
    removeLayer(objectLayer.get());
    for (auto& layer : gradientLayers) {
        removeLayer(layer.get());
    }
    gradientLayers.clear();
}

// Layers already on screen keep their decoration; only the counters restart. Auroras, star fields
// and twinkles count from 1 because the number becomes part of a file name, while planets and
// galaxies count from 0 as array indexes.
void SceneBackground::updateCurrentStep(int step) {
    currentStep = step;
    auroraIndex = 1;
    planetIndex = 0;
    starsIndex = 1;
    twinkleIndex = 1;
    galaxyIndex = 0;
}

void SceneBackground::scrollDown(float distance) {
    for (auto& layer : gradientLayers) {
        layer->setPositionY(static_cast<float>(layer->getPositionY() - 0.75 * distance));
    }
    engine::LayerGradient* lowest = gradientLayers.front().get();
    // A layer goes only when its top edge is strictly below the visible bottom. With a layerHeight
    // of 900, that takes a little over 1200 points of tower scroll, as 0.75 * 1200 = 900. One call
    // drops at most one layer.
    if (lowest->getPositionY() - origin.y < -layerHeight) {
        // This extra reference keeps the layer alive after pop_front() and until removeLayer() has
        // finished with it.
        engine::RefPtr<engine::LayerGradient> gone = gradientLayers.front();
        gradientLayers.pop_front();
        removeLayer(gone.get());
        updateBackgroundColorLayer();
    }
}

void SceneBackground::updateBackgroundColorLayer() {
    // With two layers present this does nothing, so extra calls are harmless. The front() below
    // also relies on there being one layer.
    if (gradientLayers.size() != 1) {
        return;
    }
    engine::Color3B bottom = skyColors[16];
    engine::Color3B top = skyColors[16];
    // The new bottom colour equals the top colour of the layer below. At colorIndex 0 the layer
    // runs from colour 1 to colour 2; at 14 it runs from 15 to 16 and the index stops at 15.
    if (colorIndex < kFirstPlainColor) {
        bottom = skyColors[colorIndex + 1];
        top = skyColors[colorIndex + 2];
        ++colorIndex;
    }
    auto* layer =
        engine::LayerGradient::create(engine::Color4B(bottom), engine::Color4B(top), {0.f, 1.f});
    layer->setContentSize({visibleSize.width, layerHeight});
    // Measured from the layer below rather than from the origin, so any overshoot of the scroll
    // carries over. If that layer sits at -3 and layerHeight is 900, the new one goes to 897 and
    // no gap opens.
    layer->setPosition(origin.x, gradientLayers.front()->getPositionY() + layerHeight);
    scene->addChild(layer, 0);
    gradientLayers.emplace_back(layer);

    // The step is read only here, so a step change shows in the sky from the next stacked layer
    // on. Step 4 and everything above it share the galaxy decoration.
    switch (currentStep) {
        case 0:
            decorateParallax(layer);
            break;
        case 1:
            decorateClouds(layer);
            break;
        case 2:
            decorateAuroras(layer);
            break;
        case 3:
            decoratePlanets(layer);
            break;
        default:
            decorateGalaxyAndStars(layer);
            break;
    }
}

void SceneBackground::decorateParallax(engine::LayerGradient* layer) {
    // Wraps before use, so the theme's two pictures alternate from layer to layer: 0, 1, 0, 1.
    if (parallaxIndex == 2) {
        parallaxIndex = 0;
    }
    auto* picture = engine::Sprite::create(parallaxPictures[themeIndex][parallaxIndex]);
    ++parallaxIndex;
    sizeToWidth(picture, visibleSize.width);
    // Centred at half its own height, so the picture stands on the layer's bottom edge.
    picture->setPosition(visibleSize.width / 2.f, picture->getContentSize().height / 2.f);
    layer->addChild(picture, 0);
}

void SceneBackground::decorateClouds(engine::LayerGradient* layer) {
    struct Cloud {
        const char* picture;
        float heightShare;
        bool driftsRight;
        float duration;
    };
    const Cloud clouds[3] = {
        {"deco/cloud_1.png", 0.25f, true, 35.f},
        {"deco/cloud_2.png", 0.5f, false, 30.f},
        {"deco/cloud_3.png", 0.75f, true, 40.f},
    };
    const float w = visibleSize.width;
    for (const Cloud& c : clouds) {
        auto* cloud = engine::Sprite::create(c.picture);
        // The unscaled width, read before the cloud is scaled. Both ends of the drift lie half of
        // it beyond the screen edges.
        const float ownWidth = cloud->getContentSize().width;
        scaleToHeight(cloud, 4.f * unit);
        const float y = c.heightShare * layerHeight;
        const engine::Vec2 left(-ownWidth / 2.f, y);
        const engine::Vec2 right(w + ownWidth / 2.f, y);
        const engine::Vec2 start = c.driftsRight ? left : right;
        cloud->setPosition(start);
        auto* move = engine::MoveTo::create(c.duration, c.driftsRight ? right : left);
        // Jumps the cloud back to its starting side between drifts. The raw pointer is good
        // because the action runs on that same cloud and ends with it.
        auto* reset = engine::CallFunc::create([cloud, start] { cloud->setPosition(start); });
        // The left-drifting cloud resets first, so every cloud's round starts from its start.
        cloud->runAction(
            engine::RepeatForever::create(c.driftsRight ? engine::Sequence::create(move, reset)
                                                        : engine::Sequence::create(reset, move)));
        layer->addChild(cloud, 0);
    }
}

void SceneBackground::decorateAuroras(engine::LayerGradient* layer) {
    const float w = visibleSize.width;
    for (int j = 0; j < 3; ++j) {
        // Three auroras per layer out of six pictures: after a step change the first layer shows 1
        // to 3, the second 4 to 6, and the third starts at 1 again.
        if (auroraIndex == kAuroraCount + 1) {
            auroraIndex = 1;
        }
        auto* aurora =
            screenBlended("deco/aurora_" + std::to_string(auroraIndex) + ".png", blendFunc);
        ++auroraIndex;
        const engine::Size& natural = aurora->getContentSize();
        // Keeps the proportions at a height of ten units. A 300 by 150 picture with a unit of 20
        // becomes 400 by 200. It is worked out before the resize because natural refers to the
        // sprite's own size.
        const float auroraWidth = natural.width * 10.f * unit / natural.height;
        aurora->setContentSize({auroraWidth, 10.f * unit});
        // The outer two are centred a third of their width from the edge, so a sixth of each hangs
        // off the screen.
        const engine::Vec2 positions[3] = {{auroraWidth / 3.f, 0.25f * layerHeight},
                                           {w / 2.f, 0.5f * layerHeight},
                                           {w - auroraWidth / 3.f, 0.75f * layerHeight}};
        aurora->setPosition(positions[j]);
        aurora->setOpacity(kDimOpacity);
        // The times grow with j, giving rounds of 1.5, 2.3 and 3.1 seconds, so the three do not
        // pulse in step.
        aurora->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f + 0.3f * j, 255),
                                     engine::FadeTo::create(1.f + 0.5f * j, kDimOpacity))));
        layer->addChild(aurora, 0);
    }
}

void SceneBackground::decoratePlanets(engine::LayerGradient* layer) {
    const float size = 16.f * unit;
    // Centres lie a third of the size from the side, so a sixth of each planet is cut off: with a
    // unit of 20 a planet is 320 wide and about 53 of that is outside.
    const engine::Vec2 positions[2] = {{size / 3.f, 0.25f * layerHeight},
                                       {visibleSize.width - size / 3.f, 0.75f * layerHeight}};
    for (const engine::Vec2& position : positions) {
        // Once every planet has been shown, the slots stay empty.
        if (planetIndex >= static_cast<int>(planetPictures.size())) {
            continue;
        }
        auto* planet = screenBlended(planetPictures[planetIndex], blendFunc);
        planet->setContentSize({size, size});
        planet->setPosition(position);
        layer->addChild(planet, 0);
        ++planetIndex;
    }
}

void SceneBackground::decorateGalaxyAndStars(engine::LayerGradient* layer) {
    // The counters wrap before use, each within its own range, since a step may last for more
    // layers than there are pictures.
    if (starsIndex == kStarFieldCount + 1) {
        starsIndex = 1;
    }
    if (twinkleIndex == kStarFieldCount + 1) {
        twinkleIndex = 1;
    }
    if (galaxyIndex == static_cast<int>(galaxyPictures.size())) {
        galaxyIndex = 0;
    }
    const float w = visibleSize.width;
    const float h = visibleSize.height;

    auto* galaxy = screenBlended(galaxyPictures[galaxyIndex], blendFunc);
    const float galaxyWidth = 10.f * unit;
    sizeToWidth(galaxy, galaxyWidth);
    // Even galaxies sit flush with the left edge and odd ones with the right, so they alternate.
    // The index must therefore be advanced only after this line.
    galaxy->setPosition(galaxyIndex % 2 == 0 ? galaxyWidth / 2.f : w - galaxyWidth / 2.f,
                        0.5f * layerHeight);
    // Half a turn every five seconds, repeated, makes a steady full turn in ten.
    galaxy->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.f, 180.f)));
    layer->addChild(galaxy, 0);
    ++galaxyIndex;

    auto* stars = screenBlended("deco/stars_bg_" + std::to_string(starsIndex) + ".png", blendFunc);
    // Stretched to the visible area, not to layerHeight, so it covers the whole layer only when
    // the two heights are equal.
    stars->setContentSize(visibleSize);
    stars->setPosition(w / 2.f, h / 2.f);
    layer->addChild(stars, 0);
    ++starsIndex;

    auto* twinkles =
        screenBlended("deco/stars_twinkle_" + std::to_string(twinkleIndex) + ".png", blendFunc);
    twinkles->setContentSize(visibleSize);
    twinkles->setPosition(w / 2.f, h / 2.f);
    twinkles->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(1.f, 255), engine::FadeTo::create(1.f, kDimOpacity))));
    layer->addChild(twinkles, 0);
    ++twinkleIndex;
}

void SceneBackground::generateDynamicObject() {
    switch (currentStep) {
        case 0:
            generateDynamicObjectStep0();
            break;
        case 1:
            generateDynamicObjectStep1();
            break;
        case 2:
            generateDynamicObjectStep2();
            break;
        case 3:
            generateDynamicObjectStep3();
            break;
        case 4:
            generateDynamicObjectStep4();
            break;
        default:
            break;  // past the last step the sky is empty of traffic
    }
}

void SceneBackground::generateDynamicObjectStep0() {
    // The random group 0 to 3 times four is the bird's first frame. Group 2, for instance, takes
    // entries 8 to 11.
    const auto first = birdFrames.begin() + static_cast<std::ptrdiff_t>(4) * (std::rand() % 4);
    const std::vector<std::string> frames(first, first + 4);
    auto* sprite = engine::Sprite::create(frames.front());
    scaleToHeight(sprite, 1.5f * unit);
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, 0.05f))));
    launchDynamicObject(sprite);
}

void SceneBackground::generateDynamicObjectStep1() {
    auto* sprite =
        engine::Sprite::create("deco/air_balloon_" + std::to_string(std::rand() % 2 + 1) + ".png");
    scaleToWidth(sprite, 3.f * unit);
    launchDynamicObject(sprite);
}

void SceneBackground::generateDynamicObjectStep2() {
    auto* sprite = engine::Sprite::create("deco/aircraft_1.png");
    scaleToWidth(sprite, 5.f * unit);
    launchDynamicObject(sprite);
}

void SceneBackground::generateDynamicObjectStep3() {
    auto* sprite = engine::Sprite::create("deco/spaceship_1.png");
    scaleToHeight(sprite, 3.f * unit);
    launchDynamicObject(sprite);
}

void SceneBackground::generateDynamicObjectStep4() {
    auto* sprite = engine::Sprite::create("deco/ufo_1.png");
    scaleToHeight(sprite, 3.f * unit);
    launchDynamicObject(sprite);
}

void SceneBackground::launchDynamicObject(engine::Sprite* sprite) {
    const int r = std::rand();
    // One of ten heights, two units apart, starting a third of the way up and cut to whole points.
    // With a height of 900 and a unit of 20 they run from 300 to 660 in steps of 40.
    const float y = static_cast<float>(
        static_cast<int>(visibleSize.height / 3.f + 2.f * unit * static_cast<float>(r % 10)));
    objectLayer->addChild(sprite, kFlyingObjectZ);
    // The x is half the drawn width, so the sprite must be scaled before it gets here.
    // runDynamicObjectAction() reads it back to work out how far outside the screen the flight
    // starts and ends.
    sprite->setPosition(sprite->getContentSize().width * sprite->getScaleX() / 2.f, y);
    runDynamicObjectAction(sprite);
}

// Expects the sprite's x to be half its drawn width and its y to be the flight's base height.
void SceneBackground::runDynamicObjectAction(engine::Sprite* sprite) {
    const FlightPlan& plan = kFlightPlans[std::rand() % 6];
    const float x0 = sprite->getPositionX();
    const float y = sprite->getPositionY();
    const float w = visibleSize.width;
    // Just out of sight on either side: for a sprite 60 wide on a 600 wide screen, x0 is 30 and
    // the edges are -30 and 630.
    const float farLeft = -x0;
    const float farRight = w + x0;

    sprite->setPositionX(plan.fromRight ? farRight : farLeft);
    sprite->setFlippedX(plan.fromRight);
    sprite->setRotation(plan.startRotation);

    std::vector<engine::FiniteTimeAction*> path;
    for (const FlightLeg& leg : plan.legs) {
        if (leg.duration == 0.f) {
            break;
        }
        // The exact comparison works because the table stores the constant itself. The exit is on
        // the side opposite the entry.
        const float x = leg.widthShare == kLeavesScreen ? (plan.fromRight ? farLeft : farRight)
                                                        : static_cast<float>(leg.widthShare * w);
        path.push_back(engine::MoveTo::create(leg.duration, {x, y + leg.riseUnits * unit}));
    }
    std::vector<engine::FiniteTimeAction*> turns;
    for (const FlightTurn& turn : plan.turns) {
        if (turn.duration == 0.f) {
            break;
        }
        turns.push_back(engine::DelayTime::create(turn.wait));
        turns.push_back(engine::RotateTo::create(turn.duration, turn.angle));
    }
    // Path and turns run side by side, and removal waits for the longer of the two. In each plan
    // the turns finish before the path does, so the sprite goes once it is off screen. Each plan
    // also has at least one leg and one turn, so neither inner sequence is empty.
    sprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(path), engine::Sequence::create(turns)),
        engine::RemoveSelf::create()));
}
