// What the main menu's city button leads to until the city map is built: a title on the city's
// ground and a home button back to the menu.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"

class CityMapPlaceholderScene : public engine::Scene {
  public:
    /// A new placeholder scene; none when the base scene cannot be set up.
    static CityMapPlaceholderScene* createScene();
    bool init() override;

  private:
    friend CityMapPlaceholderScene* engine::create<CityMapPlaceholderScene>();
    CityMapPlaceholderScene() = default;
};
