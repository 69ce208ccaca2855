/*
 * Shows a full-screen background with a title above its middle and a home button below, whose tap
 * goes to the main menu. createScene() hands construction to the engine, and init() then builds
 * the nodes once from the director's visible area, stopping before it adds any if the base scene
 * fails.
 */
#include "city/city_map_placeholder_scene.h"

#include "app/scene_flow.h"
#include "catalogue/catalogue.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ui/click_sound.h"
#include "ui/node_sizing.h"

CityMapPlaceholderScene* CityMapPlaceholderScene::createScene() {
    return engine::create<CityMapPlaceholderScene>();
}

bool CityMapPlaceholderScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Only the unit is taken from the play area: the title's offset and the button's width and
    // offset are multiples of it, so they scale together.
    const float u = computePlayArea(size, origin).unit;
    const engine::Vec2 centre(origin.x + size.width / 2.f, origin.y + size.height / 2.f);

    engine::Sprite* ground = engine::Sprite::create("map_background.png");
    ground->setContentSize(size);
    ground->setPosition(centre);
    addChild(ground);

    if (engine::Label* title =
            engine::Label::createWithTTF("CITY MAP", "fonts/BradBunR.ttf", 14.f)) {
        title->setName("cityTitle");
        title->setPosition(centre.x, centre.y + 2.f * u);
        addChild(title);
    }
    if (engine::Button* home =
            createClickButton("hub/btn_setting_home.png", [] { goTo(SceneId::mainMenu); })) {
        home->setName("homeButton");
        scaleToWidth(home, 3.f * u);
        home->setPosition(centre.x, centre.y - 3.f * u);
        addChild(home);
    }
    return true;
}
