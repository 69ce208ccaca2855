// One of each kind of node the engine draws, laid out on one screen so that a person can check
// the renderer by eye (and a test can check that something is drawn at all).
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

class GalleryScene : public engine::Scene {
  public:
    static constexpr float kDesignWidth = 360.f;
    static constexpr float kDesignHeight = 640.f;

    /// The laid-out gallery, autoreleased; none when its font cannot be opened.
    static GalleryScene* create();
    bool init() override;
    /// Puts a finger down on the "pressed" button so that its pressed picture shows.
    void onEnter() override;

  private:
    GalleryScene() = default;
    void addCaption(const std::string& text, const engine::Vec2& position);
    /// Sprites plain, rotated, scaled, tinted and faded, in a row at height `y`.
    void addSprites(float y);
    void addParticleBurst(const engine::Vec2& position);
    /// Buttons normal, pressed and disabled, in a row at height `y`.
    void addButtons(float y);
    void addNineSliceButton(const engine::Vec2& position);
    /// Bar progress at 0, 25, 60 and 100 %, over a translucent colour layer.
    void addProgressBars(float y);
    /// Radial progress at 25, 60 and 90 %.
    void addRadialProgress(float y);
    void addClippingWindow(const engine::Vec2& centre);
    void addRedLine(float y);
    void addScrollView(const engine::Vec2& origin);
    void addTextField(const engine::Vec2& position);
    /// Red, green and blue lights overlapping with screen blending: white where all three meet.
    void addScreenBlend(const engine::Vec2& centre);

    std::string font_;
    engine::Node* pressedButton_ = nullptr;  // a child, retained by the tree
};
