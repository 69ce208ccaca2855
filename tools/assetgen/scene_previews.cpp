/*
 * Composes five mock game screens from the PNGs already in the asset folder and saves them as
 * scene_1.png to scene_5.png. Each scene function gets a fresh Stage, which owns the drawing
 * surface, loads pictures on first use and turns layout units with y up into Cairo pixels with y
 * down. Scenes paint from back to front, so the order of their calls is the depth order. The
 * pictures must be written before this runs; `put` leaves out one that cannot be loaded.
 */
#include "scene_previews.h"

#include <cairo.h>

#include <cmath>
#include <map>
#include <string>

#include "canvas.h"
#include "manifest.h"

namespace assetgen {

namespace {

constexpr double kScale = 0.5;                  // previews are half the phone's size
// 40 × 0.5 = 20 pixels per unit, which makes the 20 × 35.56 unit screen below 400 × 711 pixels,
// the fraction being cut off.
constexpr double kU = kPixelsPerUnit * kScale;  // preview pixels per layout unit
constexpr double kW = 20.0, kH = 20.0 * 16.0 / 9.0;

// Places written pictures as the game does: positions in units, y up, anchors and rotations
// (clockwise degrees) as the engine has them.
class Stage {
  public:
    // Members are initialised in declaration order, so `surface_` must stay declared before `cr_`,
    // which is created from it.
    explicit Stage(const std::filesystem::path& assets)
        : assets_(assets),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kW * kU),
                                              static_cast<int>(kH * kU))),
          cr_(cairo_create(surface_)) {}
    // Frees the raw Cairo handles, cached pictures included. A copied Stage would free them twice,
    // which is why scenes take it by reference.
    ~Stage() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        for (auto& [path, s] : pictures_) {
            cairo_surface_destroy(s);
        }
    }
    cairo_t* cr() { return cr_; }

    // The returned surface stays owned by the cache, so callers must not destroy it. A failed load
    // gives a Cairo error surface rather than null; it is cached too, and `put` tests its status.
    cairo_surface_t* picture(const std::string& path) {
        auto it = pictures_.find(path);
        if (it != pictures_.end()) {
            return it->second;
        }
        cairo_surface_t* s = cairo_image_surface_create_from_png((assets_ / path).c_str());
        pictures_[path] = s;
        return s;
    }
    // Assumes the ordinary density of 40 pixels per unit. The code here uses it only in ratio with
    // naturalHeight, where the density cancels out, so pictures of another density still keep
    // their proportions.
    double naturalWidth(const std::string& path) {
        return cairo_image_surface_get_width(picture(path)) / kPixelsPerUnit;
    }
    double naturalHeight(const std::string& path) {
        return cairo_image_surface_get_height(picture(path)) / kPixelsPerUnit;
    }

    /// Draws `path` sized w × h units with its anchor at (x, y), turned by `degrees`.
    void put(const std::string& path, double x, double y, double w, double h, double degrees = 0,
             double ax = 0.5, double ay = 0.5, double alpha = 1.0) {
        // `ax` and `ay` give the anchor as fractions from the picture's left and bottom edges.
        // Cairo applies the transforms below to the picture in reverse order: scaled to w × h,
        // shifted to bring the anchor to the origin, turned, then moved into place. Reordering
        // them would turn the picture about another point.
        cairo_surface_t* s = picture(path);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            return;
        }
        cairo_save(cr_);
        // Flips the y axis: y = 0 lands on the bottom edge of the image and y = kH on the top one.
        cairo_translate(cr_, x * kU, (kH - y) * kU);
        cairo_rotate(cr_, degrees * kPi / 180.0);
        // With ay = 1 the picture hangs down from the point, with ay = 0 it stands on it.
        cairo_translate(cr_, -ax * w * kU, -(1 - ay) * h * kU);
        cairo_scale(cr_, w * kU / cairo_image_surface_get_width(s),
                    h * kU / cairo_image_surface_get_height(s));
        cairo_set_source_surface(cr_, s, 0, 0);
        cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
    }
    /// Same, with the height following the picture's proportions.
    /// Draws `path` multiplied by `tint`, as the engine tints a sprite.
    void putTinted(const std::string& path, double x, double y, double w, double h, Rgb tint) {
        cairo_surface_t* part = picture(path);
        int pw = cairo_image_surface_get_width(part), ph = cairo_image_surface_get_height(part);
        // Tinting works on a separate surface so that the cached original stays unchanged for
        // later calls.
        cairo_surface_t* tinted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_t* t = cairo_create(tinted);
        cairo_set_source_surface(t, part, 0, 0);
        cairo_paint(t);
        // Multiplying turns white into the tint and leaves black black, but it also fills the
        // transparent areas with the tint. The DEST_IN pass then cuts the result back to the
        // original's alpha.
        cairo_set_operator(t, CAIRO_OPERATOR_MULTIPLY);
        setColor(t, tint);
        cairo_paint(t);
        cairo_set_operator(t, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(t, part, 0, 0);
        cairo_paint(t);
        cairo_destroy(t);
        // The temporary cache entry lets `put` find the tinted surface by name instead of looking
        // for a file.
        const std::string key = path + "#tinted";
        pictures_[key] = tinted;
        put(key, x, y, w, h);
        // Removed before the surface is destroyed, or the destructor would free it a second time.
        pictures_.erase(key);
        cairo_surface_destroy(tinted);
    }
    void putWidth(const std::string& path, double x, double y, double w, double degrees = 0,
                  double ax = 0.5, double ay = 0.5) {
        put(path, x, y, w, w * naturalHeight(path) / naturalWidth(path), degrees, ax, ay);
    }
    void putHeight(const std::string& path, double x, double y, double h) {
        put(path, x, y, h * naturalWidth(path) / naturalHeight(path), h);
    }

    void sky(Rgb bottom, Rgb top) {
        // The gradient runs from the lower edge to the upper one, so stop 0 is the bottom colour.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, kH * kU, 0, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, bottom.r, bottom.g, bottom.b);
        cairo_pattern_add_color_stop_rgb(g, 1, top.r, top.g, top.b);
        cairo_set_source(cr_, g);
        cairo_paint(cr_);
        cairo_pattern_destroy(g);
    }
    // Darkens what has been painted so far; pictures put after it keep their full brightness.
    void dim(double alpha) {
        setColor(cr_, rgb(0, 0, 0), alpha);
        cairo_paint(cr_);
    }
    void write(const std::filesystem::path& file) {
        cairo_surface_write_to_png(surface_, file.c_str());
    }

  private:
    std::filesystem::path assets_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::map<std::string, cairo_surface_t*> pictures_;
};

void quickGame(Stage& s) {
    s.sky(rgb(203, 239, 251), rgb(145, 253, 253));
    s.putWidth("theme_1/parallax_1.png", kW / 2, kH / 2, kW);
    // Height that keeps the proportions at full screen width. Centring the picture at half of it
    // rests its lower edge on the bottom of the screen.
    const double bgH =
        kW * s.naturalHeight("theme_1/first_bg.png") / s.naturalWidth("theme_1/first_bg.png");
    s.put("theme_1/first_bg.png", kW / 2, bgH / 2, kW, bgH);
    s.putWidth("deco/cloud_1.png", 6, 26, 9);
    s.put("tower_3/block_ground.png", kW / 2, 4.5, 9, 5);
    const int widths[] = {8, 8, 8, 7, 7};
    for (int k = 0; k < 5; ++k) {
        // The ground block's top is at 4.5 + 2.5 = 7, and the first floor, 4 units high and
        // centred at 9, starts there. The sideways offsets alternate to make the stack look
        // uneven.
        s.put("tower_3/block_" + std::to_string(widths[k]) + "_4.png",
              kW / 2 + (k % 2 ? 0.4 : -0.2), 9 + 4 * k, widths[k], 4);
    }
    // The crane carrying a 7-unit floor: hands at the grip angle for that width.
    const double bw = 8, bh = 8 * 0.4147695724597446, cx = 7.5, cy = 33.5;
    // Lower left corner of the crane body, at about (3.5, 31.84); the hands and the carried floor
    // are placed from it.
    const double left = cx - bw / 2, bottom = cy - bh / 2, scale = 1.0;  // hands at body density
    const double grip = (8 - 7) * 10 + 10;
    // Anchored at its lower end on top of the body and half a screen long, so it runs off the
    // upper edge.
    s.put("clamp/clamp_rope.png", cx, cy + bh / 2, 0.3 * 2.5, kH / 2, 0, 0.5, 0);
    s.put("clamp/clamp_gear.png", cx, cy + bh / 2, 1.2 * 2.5, 1.2 * 2.5, 15);
    const double pin = 2.5 * scale * 0.711;  // 2.5·s·u at the phone's content scale
    // The hands mirror each other: each turns about its inner upper corner by 20 degrees, swinging
    // its lower end inwards. The body is painted last, over the points they hang from.
    s.put("clamp/clamp_hand_left.png", left + pin, bottom + pin, 3.0, 4.2, -grip, 1, 1);
    s.put("clamp/clamp_hand_right.png", left + bw - pin, bottom + pin, 3.0, 4.2, grip, 0, 1);
    s.put("tower_3/block_7_4.png", cx, bottom - 3, 7, 4);
    s.put("clamp/clamp_body.png", cx, cy, bw, bh);
    // HUD.
    s.put("hub/best_score_holder.png", 4.5, kH - 2.25, 8, 1.5);
    s.put("hub/btn_coin_placeholder.png", kW - 4.5, kH - 2.25, 8, 1.5);
    s.put("hub/btn_coin_placeholder_icon.png", kW - 4.5 - 3.25, kH - 2.25, 1.5, 1.5);
    s.put("progress_bar_out.png", 1, 13.5, 1, 20);
    s.put("progress_bar_in.png", 1, 13.5, 1, 20);
    // The centre bar takes 5 of the 20 units, leaving 7.5 on each side. Buttons sit at a quarter
    // and three quarters of a side: 1.875 and 5.625 on the left, mirrored on the right.
    const double side = (kW - 5) / 2, q = side / 4;
    s.put("hub/bottom_bar_center.png", kW / 2, 1.75, 5, 3.5);
    s.put("hub/bottom_bar_left.png", side / 2, 1.75, side, 3.5);
    s.put("hub/bottom_bar_right.png", kW - side / 2, 1.75, side, 3.5);
    s.putHeight("hub/btn_target.png", q, 2.1, 2);
    s.putHeight("hub/btn_slow.png", 3 * q, 2.1, 2);
    s.putHeight("hub/btn_setting.png", kW / 2, 1.25, 2.5);
    s.put("hub/btn_setting_top.png", kW / 2, 1.347, 2.694, 2.694);
    s.putHeight("hub/btn_free_coin.png", kW - 3 * q, 2.1, 2);
    s.putWidth("hub/btn_lucky_spin.png", kW - q, 2.1, 2);
    for (double x : {q, 3 * q, kW - 3 * q, kW - q}) {
        s.put("hub/bottom_bar_button_placeholder.png", x, 0.5, 3, 0.8);
    }
}

void mainMenu(Stage& s) {
    s.sky(rgb(203, 239, 251), rgb(145, 253, 253));
    const double bgH =
        kW * s.naturalHeight("theme_2/first_bg.png") / s.naturalWidth("theme_2/first_bg.png");
    s.put("theme_2/first_bg.png", kW / 2, bgH / 2, kW, bgH);
    s.dim(75 / 255.0);
    s.put("stackvale_logo.png", kW / 2, bgH - 3.5, 16, 16 * 0.7228464419475655);
    s.put("hub/btn_coin_placeholder.png", kW - 4.5, kH - 2.75, 8, 1.5);
    s.put("hub/btn_coin_placeholder_icon.png", kW - 8.5 + 0.75, kH - 2.75, 1.5, 1.5);
    s.put("hub/best_score_holder.png", 4.5, kH - 2.75, 8, 1.5);
    s.put("hub/cup.png", 1.5, kH - 2.75, 2, 2 * 0.9135802469135802);
    s.put("tower_place_holder.png", kW / 2, kH / 2, 8, 8);
    s.put("tower_2/icon.png", kW / 2, kH / 2 + 1, 3.6, 4);
    s.put("tower_locked.png", kW / 2, kH / 2, 8, 8);
    s.putWidth("btn_tower_next.png", kW / 2 + 6, kH / 2, 3);
    s.putWidth("btn_tower_back.png", kW / 2 - 6, kH / 2, 3);
    // The space below the 8-unit tower holder, 17.78 - 4 units, is split into three rows of about
    // 4.59. Buttons are centred in them at r/2, 1.5r and 2.5r.
    const double r = (kH / 2 - 4) / 3;
    s.putHeight("btn_main_menu_setting.png", kW / 2 - 6, r / 2, 3);
    s.putHeight("btn_main_menu_rate.png", kW / 2 - 2, r / 2, 3);
    s.putHeight("btn_main_menu_theme.png", kW / 2 + 2, r / 2, 3);
    s.putHeight("btn_htp.png", kW / 2 + 6, r / 2, 3);
    s.putHeight("btn_build_city.png", kW / 2, 1.5 * r, 3);
    s.putHeight("btn_buy_tower.png", kW / 2, 2.5 * r, 3);
}

void cityMap(Stage& s) {
    s.put("map_background.png", kW / 2, kH / 2, kW, kH);
    // 5 × 5 building cells, with a grass border on all four sides and a rock row along the two
    // high sides: 8 cells each way.
    const int m = 5, n = m + 3;
    // Chosen so that the centres of the left and right corner cells fall exactly on the screen
    // edges: (n - 1) · tw = 28 · zoom = 20.
    const double zoom = kW / (4.0 * (n - 1)), tw = 4 * zoom, th = 2 * zoom;
    const double mapW = tw * n, mapH = th * n, ox = kW / 2 - mapW / 2, oy = kH / 2 - mapH / 2;
    // The order of the tests matters: corners come before the edges they also match, and the grass
    // border before the rock row. What remains are the building cells 1 to 5.
    auto tileName = [&](int i, int j) -> std::string {
        if (i == 0 && j == 0) {
            return "grass_top_left";
        }
        if (i == 0 && j == n - 1) {
            return "grass_top_right";
        }
        if (i == 0) {
            return "grass_top";
        }
        if (j == 0 && i == n - 1) {
            return "grass_bottom_left";
        }
        if (j == 0) {
            return "grass_left";
        }
        if (j == n - 1 && i == n - 1) {
            return "grass_bottom_right";
        }
        if (j == n - 1) {
            return "grass_right";
        }
        if (i == n - 1) {
            return "grass_bottom";
        }
        if (j == n - 2 && i == n - 2) {
            return "rock_bottom_right";
        }
        if (i == n - 2) {
            return "rock_bottom";
        }
        if (j == n - 2) {
            return "rock_right";
        }
        return "grass_3";
    };
    // Drawn in the game's z-order: cells lower on the screen later.
    for (int z = 0; z <= (n - 1) + n * n; ++z) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i + (n - j) * n != z) {
                    continue;
                }
                // A step in i moves half a tile right and down, a step in j half a tile right and
                // up. Cell (0, 0) is the left corner at mid-height, cell (0, 7) the top one.
                double x = ox + tw / 2 + tw * (i + j) / 2, y = oy + mapH / 2 + th * (j - i) / 2;
                s.put("map_tiled/" + tileName(i, j) + ".png", x, y, tw, th);
                // Towers stand only on building cells, in a fixed pattern: (1, 1) gives 4 % 4 = 0
                // and tower 6 % 11 + 1 = 7. Each is drawn right after its tile, so cells nearer
                // the viewer can cover it.
                if (i >= 1 && i <= m && j >= 1 && j <= m && (i * 3 + j) % 4 == 0) {
                    int tower = (i * 5 + j) % 11 + 1;
                    s.putWidth("tower_" + std::to_string(tower) + "/tower_iso.png",
                               x - tw / 2 + 2.5 * zoom, y - th / 2 + 0.4 * zoom, 3 * zoom, 0, 0.5,
                               0);
                }
            }
        }
    }
    s.put("map_top.png", kW / 2, kH - 3, kW, 6);
    s.put("building_count_placeholder.png", 4.5, kH - 6 + 3.5, 8, 1.5);
    s.put("population_placeholder.png", 4.5, kH - 6 + 1.5, 8, 1.5);
    s.put("diamond_map_placeholder.png", kW - 4.5, kH - 6 + 3.5, 8, 1.5);
    s.put("income_map_placeholder.png", kW - 4.5, kH - 6 + 1.5, 8, 1.5);
    s.putWidth("hub/btn_setting_home.png", kW / 2, kH - 6 + 2.5, 2);
    s.put("map_bottom.png", kW / 2, 3, kW, 6);
    // Centres are 3.5, 9.5, 15.5 and 21.5, the last beyond the right edge of the 20-unit screen.
    for (int t = 0; t < 4; ++t) {
        s.putHeight("tower_" + std::to_string(t + 1) + "/tower_iso.png", 0.5 + 3 + 6 * t, 2.5, 5);
    }
}

void popups(Stage& s) {
    s.sky(rgb(40, 196, 254), rgb(53, 134, 185));
    s.dim(0.5);
    // The lucky wheel turned to put segment 2 (100000) under the pointer.
    const double cx = kW / 2, cy = kH / 2;
    // The angle is 5 · 45 + 22.5 = 247.5 degrees: whole segments of an eight-part wheel plus half
    // a segment to reach a middle. The frame follows so that it lies over the disc.
    s.put("hub/ls_screen_in.png", cx - 7 + 7, cy - 10 + 13, 14, 14, (7 - 2) * 45 + 22.5);
    s.put("hub/ls_screen_out.png", cx, cy, 14, 20);
    s.put("hub/ls_screen_title.png", cx, cy + 13, 17, 3.5);
    s.putHeight("hub/ls_screen_btn_free.png", cx, cy - 13, 3);
}

// Composed avatars in the leaderboard's order of parts: body, brow, eye, mouth, clothes, hair.
void avatars(Stage& s) {
    s.sky(rgb(255, 236, 202), rgb(255, 236, 202));
    const Rgb colours[8] = {rgb(57, 57, 57),   rgb(255, 110, 46),  rgb(140, 65, 223),
                            rgb(224, 51, 51),  rgb(255, 239, 102), rgb(49, 187, 49),
                            rgb(239, 82, 156), rgb(47, 199, 249)};
    const std::string root = "tov_service/avatar/256/";
    for (int k = 0; k < 24; ++k) {
        // Four columns and six rows; the last row is centred near y = 4.06, so the 24 avatars fit
        // the screen.
        const int column = k % 4, row = k / 4;
        double x = 3.5 + column * 4.4, y = kH - 3.5 - row * 5.6, size = 4.2;
        // Parts share one centre and size, so they line up only if their files use the same frame.
        // Different multipliers mix the variants: k = 1 takes body 1, brow 3, eye 7_3, mouth 1,
        // clothes 1 and hair 5. Brow and hair use the same colour index, here 6, so they match.
        auto part = [&](const std::string& folder, int n) {
            return root + folder + "/" + std::to_string(n) + ".png";
        };
        s.put(part("body", k % 8), x, y, size, size);
        s.putTinted(part("brow", (k * 3) % 8), x, y, size, size, colours[(k * 5 + 1) % 8]);
        s.put(root + "eye/" + std::to_string((k * 7) % 8) + "_" + std::to_string((k * 3) % 8) +
                  ".png",
              x, y, size, size);
        s.put(part("mouth", k % 10), x, y, size, size);
        s.put(part("clothes", k % 17), x, y, size, size);
        s.putTinted(part("hair", (k * 5) % 16), x, y, size, size, colours[(k * 5 + 1) % 8]);
    }
}

}  // namespace

void writeScenePreviews(const std::filesystem::path& assets, const std::filesystem::path& dir) {
    // The position in this array decides the number in the file name.
    void (*scenes[])(Stage&) = {quickGame, mainMenu, cityMap, popups, avatars};
    int k = 1;
    for (auto scene : scenes) {
        // Created inside the loop so that each scene starts on a blank surface and its pictures
        // are freed before the next.
        Stage stage(assets);
        scene(stage);
        stage.write(dir / ("scene_" + std::to_string(k++) + ".png"));
    }
}

}  // namespace assetgen
