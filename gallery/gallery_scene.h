// One of each kind of node the engine draws, laid out on one screen so that a person can check
// the renderer by eye (and a test can check that something is drawn at all).
#pragma once

#include "engine/scene/scene.h"

class GalleryScene : public engine::Scene {
public:
    static constexpr float kDesignWidth = 360.f;
    static constexpr float kDesignHeight = 640.f;

    /// The laid-out gallery, autoreleased; none when a part cannot be made.
    static GalleryScene* create();
    bool init() override;
};
