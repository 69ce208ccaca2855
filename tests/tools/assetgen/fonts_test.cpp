// The installed fonts load under the names the game uses and are the faces they stand for.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tests/tools/assetgen/asset_manifest.h"

namespace stackvale::test {
namespace {

TEST(GeneratedFontsTest, EveryFontLoadsAsItsFace) {
    ASSERT_EQ(TTF_Init(), 0);
    struct Face {
        const char* path;
        const char* family;
        const char* style;
    };
    const Face faces[] = {{"fonts/BradBunR.ttf", "Comfortaa", "Bold"},
                          {"tov_service/RobotoBold.ttf", "Roboto", "Bold"},
                          {"tov_service/RobotoMedium.ttf", "Roboto", "Medium"},
                          {"tov_service/RobotoMediumItalic.ttf", "Roboto", "Medium Italic"}};
    // The count closes the list from the other side: a font in the manifest without a row here
    // fails the test, while the loop catches a row whose file will not open.
    EXPECT_EQ(entriesOfKind("ttf").size(), std::size(faces));
    for (const Face& f : faces) {
        TTF_Font* font = TTF_OpenFont(assetPath(f.path).c_str(), 24);
        // A null font must stop the test, since the calls below all use it.
        ASSERT_NE(font, nullptr) << f.path << ": " << TTF_GetError();
        // Family and style come from inside the font file, so a different face saved under the
        // right file name is caught.
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), f.family) << f.path;
        EXPECT_STREQ(TTF_FontFaceStyleName(font), f.style) << f.path;
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "Stackvale 1234", &w, &h), 0);
        EXPECT_GT(w, 0);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace stackvale::test
