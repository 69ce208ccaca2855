/*
 * Checks the picture scale against a table in which the frame's height decides: above 768 gives
 * 2048/480, above 320 and up to 768 gives 1024/480, and 320 or less gives 1.
 */
#include "app/content_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentScaleTest, ContentScaleByFrameHeight) {
    struct Case {
        float width, height, scale;
    };
    const Case cases[] = {
        {1080.f, 1920.f, 2048.f / 480.f},  // large pictures
        {1024.f, 769.f, 2048.f / 480.f},
        {1024.f, 768.f, 1024.f / 480.f},  // exactly 768 high: medium
        {480.f, 640.f, 1024.f / 480.f},
        {480.f, 321.f, 1024.f / 480.f},
        {480.f, 320.f, 1.f},  // exactly 320 high: small
        {240.f, 320.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_FLOAT_EQ(contentScaleForFrame({c.width, c.height}), c.scale);
    }
}

}  // namespace
