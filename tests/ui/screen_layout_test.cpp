/*
 * Checks the geometry that ScreenLayout::of works out from a visible size and origin. One table of
 * windows, from tall phones to a landscape window, goes through a single loop, so a new shape
 * needs only a new row.
 */
#include "ui/screen_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenLayoutTest, WideScreensNarrowToANineBySixteenColumnAndTheServicePanelToo) {
    struct Case {
        engine::Size visible;
        engine::Vec2 origin;
        engine::Vec2 areaOrigin;
        engine::Size areaSize;
        float unit;
        float servicePanelWidth;
        float serviceUnit;
    };
    // The column follows from the height: 600 by 800 allows 800 * 9 / 16 = 450, starting at (600 -
    // 450) / 2 = 75, with a unit of 450 / 20 = 22.5. The service unit is a tenth of the panel
    // width, rounded down, so 375 gives 37.
    const Case cases[] = {
        {{360, 800}, {0, 0}, {0, 0}, {360, 800}, 18.f, 360.f, 36.f},       // taller than 16 : 9
        {{600, 800}, {0, 0}, {75, 0}, {450, 800}, 22.5f, 450.f, 45.f},     // wider: centred column
        {{450, 800}, {10, 20}, {10, 20}, {450, 800}, 22.5f, 450.f, 45.f},  // exactly 9 : 16
        {{480, 320}, {0, 0}, {150, 0}, {180, 320}, 9.f, 180.f, 18.f},      // landscape window
        {{375, 812}, {0, 0}, {0, 0}, {375, 812}, 18.75f, 375.f, 37.f},     // service unit in whole
                                                                           // points
    };
    for (const Case& c : cases) {
        const ScreenLayout layout = ScreenLayout::of(c.visible, c.origin);
        EXPECT_EQ(layout.visibleSize, c.visible);
        EXPECT_EQ(layout.visibleOrigin, c.origin);
        EXPECT_FLOAT_EQ(layout.playAreaOrigin.x, c.areaOrigin.x);
        EXPECT_FLOAT_EQ(layout.playAreaOrigin.y, c.areaOrigin.y);
        EXPECT_FLOAT_EQ(layout.playAreaSize.width, c.areaSize.width);
        EXPECT_FLOAT_EQ(layout.playAreaSize.height, c.areaSize.height);
        EXPECT_FLOAT_EQ(layout.unit, c.unit);
        EXPECT_FLOAT_EQ(layout.servicePanelWidth, c.servicePanelWidth);
        EXPECT_FLOAT_EQ(layout.serviceUnit, c.serviceUnit);
    }
}

}  // namespace
