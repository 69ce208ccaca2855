// Every generated picture decodes at the size the manifest declares, shows something, and has
// the proportions the layout draws it at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "tests/tools/assetgen/asset_manifest.h"

namespace stackvale::test {
namespace {

// Owns one decoded PNG and releases it when it goes out of scope. Cairo returns an error surface
// rather than null when loading fails, so the destructor works then too, but ok() must be checked
// before sizes or pixels are used. Do not copy an object, since both copies would release the same
// reference.
struct Decoded {
    cairo_surface_t* surface;
    explicit Decoded(const std::string& relative)
        : surface(cairo_image_surface_create_from_png(assetPath(relative).c_str())) {}
    ~Decoded() { cairo_surface_destroy(surface); }
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Rows are a stride apart, which may be more than 4 x width bytes. An ARGB32 pixel is a 32-bit
    // number in the machine's byte order with alpha on top, so the shift works on either byte
    // order. The caller keeps x and y inside the picture.
    unsigned alpha(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface) +
            static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
    }
};

TEST(GeneratedPicturesTest, EveryPictureDecodesAtItsDeclaredSizeAndShowsSomething) {
    std::vector<ManifestEntry> pictures = entriesOfKind("png");
    ASSERT_FALSE(pictures.empty());
    for (const ManifestEntry& e : pictures) {
        ASSERT_GT(std::filesystem::file_size(assetPath(e.path)), 0u) << e.path;
        Decoded png(e.path);
        // The size and pixel checks below mean nothing on a surface that failed to load, so the
        // test stops here.
        ASSERT_TRUE(png.ok()) << e.path;
        EXPECT_EQ(png.width(), e.a) << e.path;
        EXPECT_EQ(png.height(), e.b) << e.path;
        // Cairo asks for a flush before its pixel memory is read directly.
        cairo_surface_flush(png.surface);
        bool drawn = false;
        // Looks at every second pixel of every second row and stops at the first that is not fully
        // transparent. A 64 x 64 picture costs at most 32 x 32 = 1024 reads.
        for (int y = 0; y < png.height() && !drawn; y += 2) {
            for (int x = 0; x < png.width() && !drawn; x += 2) {
                drawn = png.alpha(x, y) > 0;
            }
        }
        EXPECT_TRUE(drawn) << e.path << " is blank";
    }
}

TEST(GeneratedPicturesTest, PicturesHaveTheProportionsTheyAreDrawnAt) {
    // height / width as the scenes size them.
    const std::map<std::string, double> ratios = {
        {"tower_1/block_8_4.png", 0.5},
        {"tower_5/block_7_4.png", 4.0 / 7},
        {"tower_9/block_6_4.png", 4.0 / 6},
        {"tower_11/block_5_4.png", 4.0 / 5},
        {"tower_3/block_4_4.png", 1.0},
        {"tower_2/block_ground.png", 5.0 / 9},
        {"tower_4/icon.png", 4 / 3.6},
        {"tower_7/tower_iso.png", 1.0},
        {"clamp/clamp_body.png", 0.4147695724597446},
        {"stackvale_logo.png", 0.7228464419475655},
        {"hub/cup.png", 0.9135802469135802},
        {"theme_4/preview.png", 1.2727272727272727},
        {"htp_2.png", 1 / 1.0814},
        {"icon_tower_floor.png", 1.2857143},
        {"hub/ls_screen_in.png", 1.0},
        {"hub/ls_screen_out.png", 20.0 / 14},
        {"hub/ls_screen_title.png", 3.5 / 17},
        {"hub/danger_title.png", 3.5 / 12},
        {"hub/panel_game_over.png", 20.0 / 16},
        {"hub/panel_free_coin.png", 22.0 / 16},
        {"panel_common_normal.png", 22.0 / 16},
        {"confirm_popup_panel.png", 12.0 / 16},
        {"map_top.png", 6.0 / 20},
        {"map_tiled/grass_3.png", 0.5},
        {"map_tiled/rock_right.png", 0.5},
        {"hub/btn_coin_placeholder.png", 1.5 / 8},
        {"progress_bar_out.png", 20.0},
        {"splash_progress_bar_out.png", 1.0 / 16},
        {"tov_service/flags/JP.png", 0.75},
        {"tov_service/gui/leaderboard_cell.png", 2.0 / 9},
        {"tov_service/gui/account_setting_popup_bg.png", 16.5 / 9},
    };
    std::map<std::string, ManifestEntry> byPath;
    for (const ManifestEntry& e : entriesOfKind("png")) {
        byPath[e.path] = e;
    }
    for (const auto& [path, ratio] : ratios) {
        // Without this check, operator[] below would add an empty entry for an unknown path and
        // the ratio would be 0 divided by 0.
        ASSERT_EQ(byPath.count(path), 1u) << path;
        const ManifestEntry& e = byPath[path];
        // The tolerance is one percent of the ratio: 0.005 around 0.5, but 0.2 around 20. The cast
        // avoids integer division, which would turn 128 / 256 into 0.
        EXPECT_NEAR(static_cast<double>(e.b) / e.a, ratio, ratio * 0.01) << path;
    }
}

// The body's size is read from its file, the other parts' sizes from the manifest. The first test
// ties the manifest to the files, so the two together cover the real pictures.
TEST(GeneratedPicturesTest, AvatarPartsShareTheBodysCanvas) {
    Decoded body("tov_service/avatar/256/body/0.png");
    ASSERT_TRUE(body.ok());
    for (const ManifestEntry& e : entriesOfKind("png")) {
        // rfind with position 0 can match only at the start, so this keeps paths with that prefix.
        if (e.path.rfind("tov_service/avatar/256/", 0) != 0) {
            continue;
        }
        EXPECT_EQ(e.a, body.width()) << e.path;
        EXPECT_EQ(e.b, body.height()) << e.path;
    }
}

// Tiles laid out on the city's 2 : 1 lattice leave no see-through pixel where four of them meet.
TEST(GeneratedPicturesTest, MapTilesJoinWithoutGaps) {
    for (const char* name : {"map_tiled/grass_3.png", "map_tiled/rock_bottom.png"}) {
        Decoded tile(name);
        ASSERT_TRUE(tile.ok());
        const int tw = tile.width(), th = tile.height(), n = 4;
        cairo_surface_t* map = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw * n, th * n);
        cairo_t* cr = cairo_create(map);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                // Cell centres as the city places them, with y turned downwards.
                double x = tw / 2.0 + tw * (i + j) / 2.0, y = th * n / 2.0 - th * (j - i) / 2.0;
                // Cairo takes the tile's top left corner, hence half a tile off the centre. Cell
                // (1, 1) is centred at (1.5 tw, 2 th) and cell (2, 2) at (2.5 tw, 2 th), so they
                // touch at (2 tw, 2 th), the point examined below.
                cairo_set_source_surface(cr, tile.surface, x - tw / 2.0, y - th / 2.0);
                cairo_paint(cr);
            }
        }
        cairo_destroy(cr);
        cairo_surface_flush(map);
        // Cells (1, 1), (1, 2), (2, 1) and (2, 2) meet here; the diamond around it is all land.
        const double cx = tw / 2.0 + tw * 1.5, cy = th * n / 2.0;
        const unsigned char* data = cairo_image_surface_get_data(map);
        const int stride = cairo_image_surface_get_stride(map);
        int holes = 0;
        for (int dy = -th / 2; dy <= th / 2; ++dy) {
            for (int dx = -tw / 2; dx <= tw / 2; ++dx) {
                // The sum is 0 at the centre and 1 on the diamond's edge. With a 128 x 64 tile, dx
                // 32 and dy 8 give 0.5 + 0.25 = 0.75 and are checked; the outer rim past 0.95 is
                // left out.
                if (std::abs(dx) / (tw / 2.0) + std::abs(dy) / (th / 2.0) > 0.95) {
                    continue;
                }
                int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
                const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
                // An alpha of 250 to 255 counts as solid, so faint blending along a join is
                // accepted.
                holes += (reinterpret_cast<const uint32_t*>(row)[x] >> 24) < 250;
            }
        }
        EXPECT_EQ(holes, 0) << name;
        cairo_surface_destroy(map);
    }
}

}  // namespace
}  // namespace stackvale::test
