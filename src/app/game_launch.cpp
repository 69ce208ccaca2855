/*
 * Sets the director up step by step: the content scale is worked out from the director's own frame
 * size, and the scenes are registered last.
 */
#include "app/game_launch.h"

#include "app/content_scale.h"
#include "app/game_scenes.h"
#include "catalogue/catalogue.h"
#include "engine/scene/director.h"

void prepareGameLaunch() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(designSize.width, designSize.height);
    director->setContentScaleFactor(contentScaleForFrame(director->getFrameSize()));
    registerGameScenes();
}
