// The sky behind the stacking rounds: a column of two screen-high gradient layers that scroll at
// three quarters of the tower's speed and walk through the sky colours from day to night, each
// new layer dressed for the round's step (landscape, clouds, auroras, planets, galaxies and stars),
// and a flying object every 10 seconds on a layer that does not scroll. A plain object: it puts
// its layers into the scene it is given and takes them out again when deleted.
//
//   auto* sky = new SceneBackground(scene, theme, visibleSize, visibleOrigin, visibleSize.height,
//                                   unit);
//   sky->scrollDown(1.f);  // whenever the tower scrolls by a point
#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/layer_color.h"
#include "engine/render/layer_gradient.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

class SceneBackground {
  public:
    static constexpr int kThemeCount = 6;

    /// Each theme's two parallax pictures.
    static const std::array<std::array<std::string, 2>, kThemeCount> parallaxPictures;
    /// Each theme's landscape, standing on the first layer's bottom edge.
    static const std::array<std::string, kThemeCount> groundPictures;
    static const std::array<std::string, 8> planetPictures;
    static const std::array<std::string, 4> galaxyPictures;
    /// Four birds of four frames each, bird by bird.
    static const std::array<std::string, 16> birdFrames;

    /// Builds the first two layers and the flying-object layer in `scene` (not owned) and starts
    /// the flying-object timer.
    SceneBackground(engine::Scene* scene, int themeIndex, const engine::Size& visibleSize,
                    const engine::Vec2& origin, float layerHeight, float unit);
    /// Removes every layer it made from the scene, with everything on them.
    ~SceneBackground();
    SceneBackground(const SceneBackground&) = delete;
    SceneBackground& operator=(const SceneBackground&) = delete;

    /// The round's step changed: later layers and flying objects follow it.
    void updateCurrentStep(int step);
    /// The tower scrolled down by `distance` points; the sky follows at three quarters of it and
    /// recycles its lowest layer once that has left the screen.
    void scrollDown(float distance);
    /// Stacks a new, decorated layer on top when only one is left.
    void updateBackgroundColorLayer();

    /// A bird of the first step, flapping as it flies.
    void generateDynamicObjectStep0();
    /// A hot-air balloon.
    void generateDynamicObjectStep1();
    /// An aircraft.
    void generateDynamicObjectStep2();
    /// A spaceship.
    void generateDynamicObjectStep3();
    /// A UFO.
    void generateDynamicObjectStep4();
    /// Flies the sprite along one of six paths picked at random; it removes itself at the end.
    void runDynamicObjectAction(engine::Sprite* sprite);

    engine::Scene* scene;
    engine::Size visibleSize;
    engine::Vec2 origin;
    float unit;
    /// Layers added since the first one, held at 15.
    int colorIndex = 0;
    /// Screen blending for auroras, planets, galaxies and stars.
    engine::BlendFunc blendFunc = engine::BlendFunc::screen();
    float layerHeight;
    /// One or two layers, the lowest first.
    std::deque<engine::RefPtr<engine::LayerGradient>> gradientLayers;
    /// Transparent, over the visible area; holds the flying objects.
    engine::RefPtr<engine::LayerColor> objectLayer;
    int currentStep = 0;
    int themeIndex;
    int parallaxIndex = 0;
    int auroraIndex = 0;
    int planetIndex = 0;
    int starsIndex = 1;
    int twinkleIndex = 1;
    int galaxyIndex = 1;

  private:
    void decorateParallax(engine::LayerGradient* layer);
    void decorateClouds(engine::LayerGradient* layer);
    void decorateAuroras(engine::LayerGradient* layer);
    void decoratePlanets(engine::LayerGradient* layer);
    void decorateGalaxyAndStars(engine::LayerGradient* layer);
    void generateDynamicObject();
    /// Puts a flying object on the object layer at a random height and starts its flight.
    void launchDynamicObject(engine::Sprite* sprite);
};
