/*
 * Checks the arithmetic that sizes a phone-shaped window for a screen and places it there. Both
 * functions work on plain sizes and rectangles, so no window is opened.
 */
#include "engine/platform/sdl/window_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(WindowFitTest, APhoneShapeFillsMostOfEachScreenAndStaysOnIt) {
    const engine::Rect screens[] = {
        {0.f, 0.f, 1366.f, 740.f},    // a laptop with a task bar
        {0.f, 27.f, 1920.f, 1053.f},  // a top panel
        {0.f, 0.f, 3840.f, 2160.f},
        {0.f, 0.f, 300.f, 1000.f},  // narrower than a phone: the width decides
    };
    for (const engine::Rect& area : screens) {
        SCOPED_TRACE(testing::Message() << area.size.width << "x" << area.size.height);
        const engine::Size size = engine::phoneWindowSize(area.size);
        EXPECT_NEAR(size.width / size.height, engine::kPhoneAspect, 0.01f);
        EXPECT_LE(size.width, area.size.width);
        EXPECT_LE(size.height, area.size.height);
        // Whichever side limits the window must reach nine tenths of the screen; the other may
        // fall well short, as the height does on the 300 by 1000 screen.
        EXPECT_GE(std::max(size.width / area.size.width, size.height / area.size.height), 0.9f);
        const engine::Vec2 at = engine::windowPositionIn(size, area);
        EXPECT_GE(at.x, area.origin.x);
        EXPECT_GE(at.y, area.origin.y);
        EXPECT_LE(at.x + size.width, area.getMaxX());
        EXPECT_LE(at.y + size.height, area.getMaxY());
    }
}

TEST(WindowFitTest, AWindowLargerThanTheScreenKeepsItsTopLeftOnIt) {
    const engine::Rect area(0.f, 27.f, 1366.f, 741.f);
    // Across, the window is centred: (1366 - 540) / 2 = 413. Centring it down would give 27 + (741
    // - 960) / 2 = -82.5, above the usable area, so the top is held at 27.
    EXPECT_EQ(engine::windowPositionIn({540.f, 960.f}, area), engine::Vec2(413.f, 27.f));
}

}  // namespace
