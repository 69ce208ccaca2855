/*
 * Copies the director's visible origin and size, then takes the unit from computePlayArea run on
 * that same rectangle.
 */
#include "stacking/visible_area.h"

#include "catalogue/catalogue.h"
#include "engine/scene/director.h"

VisibleArea VisibleArea::fromDirector() {
    engine::Director* director = engine::Director::getInstance();
    VisibleArea area;
    area.origin = director->getVisibleOrigin();
    area.size = director->getVisibleSize();
    area.unit = computePlayArea(area.size, area.origin).unit;
    return area;
}
