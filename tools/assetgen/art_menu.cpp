// The main menu: the logo, mode and menu buttons, the tower window and lock, the shared popup
// panels, the how-to-play pictures and the daily rewards.
#include <cmath>

#include "manifest.h"

namespace assetgen {

namespace {

// The layers go from back to front: the blocks, then the words over the tower's upper part, then
// the two stars. Word and star positions are fractions of the canvas, while block sizes are in
// units, so changing the proportions moves them relative to each other.
void drawLogo(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u;
    // A little tower of coloured blocks under the two words; the content keeps to the middle
    // so the logo clears the tower window below and the counters above.
    const Rgb blocks[4] = {palette::red, palette::orange, palette::yellow, palette::green};
    for (int k = 0; k < 4; ++k) {
        // Blocks are stacked from the bottom up and narrow from 3.2u to 2.0u. by is a block's top
        // edge; the step of 0.9u is slightly more than the block's height of 0.85u, which leaves a
        // thin gap. The alternating shift below gives the stack its uneven look.
        double bw = u * (3.2 - k * 0.4), by = c.h * 0.86 - (k + 1) * u * 0.9;
        cairo_save(cr);
        cairo_translate(cr, c.w / 2 + (k % 2 ? u * 0.15 : -u * 0.1), by);
        box(cr, -bw / 2, 0, bw, u * 0.85, u * 0.2, blocks[k], u * 0.08);
        cairo_restore(cr);
    }
    text(cr, "STACK", c.w / 2, c.h * 0.3, c.w * 0.9, c.h * 0.26, palette::yellow, palette::outline,
         0.1);
    text(cr, "VALE", c.w / 2, c.h * 0.52, c.w * 0.6, c.h * 0.2, palette::white, palette::navy, 0.1);
    // Both stars share one path, so the fill and the outline that follow treat them together.
    star(cr, c.w * 0.12, c.h * 0.18, u * 0.6, u * 0.22, 5);
    star(cr, c.w * 0.88, c.h * 0.42, u * 0.5, u * 0.18, 5);
    setColor(cr, palette::yellow);
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, u * 0.06);
    cairo_stroke(cr);
}

void drawPlaceholder(const Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.49;
    circle(cr, cx, cy, r);
    fillShaded(cr, palette::gold, cy - r, cy + r, c.u * 0.1);
    circle(cr, cx, cy, r * 0.88);
    // The gradient's inner circle is moved up by 0.3 r, which puts the white highlight above the
    // middle like light from overhead. It lies wholly inside the outer circle, so the gradient is
    // defined over the whole disc.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.65, 0.85, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawLocked(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Laid over drawPlaceholder's picture at the same size, this shade covers the pale disc, whose
    // radius is 0.49 × 0.88 = 0.43 of the width, and just overlaps the gold rim.
    circle(cr, c.w / 2, c.h / 2, c.w * 0.44);
    setColor(cr, palette::outline, 0.45);
    cairo_fill(cr);
    icon(cr, Icon::Lock, c.w / 2, c.h * 0.46, c.w * 0.55);
}

// Background, scene and border are drawn in that order. The scene is clipped to the rounded card,
// so its parts may run past the edges; the border comes after the clip is lifted. Pages 1 and 2
// have their own scenes, and other values show the city.
void drawHowToPlay(const Canvas& c, int page) {
    cairo_t* cr = c.cr;
    double u = c.u;
    roundedRectPath(cr, u * 0.1, u * 0.1, c.w - u * 0.2, c.h - u * 0.2, u * 0.7);
    cairo_save(cr);
    // The path is kept because the sky gradient fills the same shape. That fill then clears it, so
    // the border has to build the outline again further down.
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 40 / 255.0, 196 / 255.0, 254 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 203 / 255.0, 239 / 255.0, 251 / 255.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 0, c.h - u * 1.5, c.w, u * 1.5);
    fillShaded(cr, palette::green, c.h - u * 1.5, c.h, 0);
    // Draws one storey from its centre and bottom edge, so stacking means raising bottom by the
    // height of 1.2u. The windows start at 0.15, 0.43 and 0.71 of the width and are 0.14 wide,
    // which leaves equal margins of 0.15 at both sides.
    auto floorBlock = [&](double cx, double bottom, double w, Rgb colour) {
        box(cr, cx - w / 2, bottom - u * 1.2, w, u * 1.2, u * 0.2, colour, u * 0.08);
        for (int k = 0; k < 3; ++k) {
            roundedRectPath(cr, cx - w / 2 + w * (0.15 + k * 0.28), bottom - u * 0.95, w * 0.14,
                            u * 0.6, u * 0.05);
        }
        setColor(cr, palette::sky);
        cairo_fill(cr);
    };
    switch (page) {
        case 1: {
            // A tower, the crane above it with a floor and a tapping finger.
            double cx = c.w / 2, ground = c.h - u * 1.3;
            for (int k = 0; k < 3; ++k) {
                // The ground line is 0.2u below the top of the grass, so the lowest floor stands
                // in it rather than on its edge.
                floorBlock(cx, ground - k * u * 1.2, u * 3.2, palette::orange);
            }
            box(cr, cx - u * 0.2 - u * 1.9, u * 1.2, u * 3.8, u * 1.4, u * 0.5, palette::yellow,
                u * 0.08);
            cairo_rectangle(cr, cx - u * 0.2 - u * 0.12, 0, u * 0.24, u * 1.2);
            setColor(cr, palette::outline, 0.8);
            cairo_fill(cr);
            // The carried floor spans 2.7u to 3.9u, just under the crane's body, which ends at
            // 2.6u. Its offset of 0.2u from the tower matches the crane's, so body, cable, floor
            // and drop line share one axis.
            floorBlock(cx - u * 0.2, u * 3.9, u * 3.2, palette::orange);
            cairo_move_to(cr, cx - u * 0.2, u * 4.3);
            cairo_line_to(cr, cx - u * 0.2, u * 5.0);
            setColor(cr, palette::white, 0.9);
            cairo_set_line_width(cr, u * 0.12);
            double dashes[] = {u * 0.2, u * 0.15};
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_stroke(cr);
            // Dashes belong to the cairo state, and a count of 0 switches them off. Without this,
            // later strokes up to the restore would be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
            icon(cr, Icon::ArrowRight, c.w * 0.8, u * 2.0, u * 1.2);
            icon(cr, Icon::ArrowLeft, c.w * 0.2, u * 2.0, u * 1.2);
            tapHand(cr, c.w * 0.66, c.h * 0.42, u * 3.2);
            break;
        }
        case 2: {
            // Diamonds earned by stacking buy towers.
            for (int k = 0; k < 4; ++k) {
                floorBlock(c.w * 0.25, c.h - u * 1.3 - k * u * 1.2, u * 2.6, palette::blue);
            }
            for (int k = 0; k < 3; ++k) {
                gem(cr, c.w * 0.5 + (k - 1) * u * 0.95, c.h * 0.42 + (k % 2) * u * 0.5, u * 1.2);
            }
            icon(cr, Icon::ArrowRight, c.w * 0.5, c.h * 0.6, u * 1.4);
            for (int k = 0; k < 5; ++k) {
                floorBlock(c.w * 0.77, c.h - u * 1.3 - k * u * 1.2, u * 2.6, palette::purple);
            }
            icon(cr, Icon::Lock, c.w * 0.77, c.h * 0.2, u * 1.6);
            break;
        }
        default: {
            // A small city of finished buildings on the grass.
            const Rgb colours[5] = {palette::red, palette::blue, palette::yellow, palette::purple,
                                    palette::teal};
            for (int k = 0; k < 5; ++k) {
                // k * 7 % 4 varies the skyline without random numbers, so each run gives the same
                // picture: the heights are 3, 6, 5, 4 and 3 units.
                double x = c.w * (0.14 + 0.18 * k), h = u * (3 + (k * 7 % 4));
                double base = c.h - u * 1.0 - (k % 2) * u * 0.3;
                box(cr, x - u * 0.9, base - h, u * 1.8, h, u * 0.2, colours[k], u * 0.08);
                // This k counts window rows and hides the building's k inside the loop. Rows start
                // 0.4u below the roof and repeat every 0.7u while their top is more than 0.5u
                // above the base. A building of 4 units gets five rows, the last starting at 3.2u.
                for (int k = 0; base - h + u * (0.4 + 0.7 * k) < base - u * 0.5; ++k) {
                    const double y = base - h + u * (0.4 + 0.7 * k);
                    cairo_rectangle(cr, x - u * 0.55, y, u * 0.4, u * 0.4);
                    cairo_rectangle(cr, x + u * 0.15, y, u * 0.4, u * 0.4);
                }
                setColor(cr, palette::sky);
                cairo_fill(cr);
            }
            icon(cr, Icon::People, c.w * 0.5, u * 1.5, u * 1.6);
            break;
        }
    }
    // Lifting the clip first matters: with it in place, the outer half of the border would be cut
    // away.
    cairo_restore(cr);
    roundedRectPath(cr, u * 0.1, u * 0.1, c.w - u * 0.2, c.h - u * 0.2, u * 0.7);
    setColor(cr, palette::white);
    // The outline is inset by 0.1u, half this width, so the white border just reaches the canvas
    // edge. The thin dark line then runs along its middle.
    cairo_set_line_width(cr, u * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, u * 0.07);
    cairo_stroke(cr);
}

void drawDayCard(const Canvas& c, int day) {
    cairo_t* cr = c.cr;
    double u = c.u;
    box(cr, u * 0.08, u * 0.08, c.w - u * 0.16, c.h - u * 0.16, u * 0.4,
        day == 7 ? palette::purple : palette::blue, u * 0.08);
    text(cr, "DAY " + std::to_string(day), c.w / 2, u * 0.55, c.w * 0.8, u * 0.55, palette::white,
         palette::outline);
    // Integer division gives 1, 1, 2, 2, 3 and 3 gems for days 1 to 6, and day 7 stands out with
    // 5.
    int gems = day == 7 ? 5 : 1 + (day - 1) / 2;
    for (int k = 0; k < gems; ++k) {
        // Dividing by 2.0 keeps the half step that centres an even number of gems: two of them sit
        // 0.375u to either side of the middle. With 2 the row would be off centre.
        gem(cr, c.w / 2 + (k - (gems - 1) / 2.0) * u * 0.75, c.h * 0.6, u * 1.1);
    }
}

void drawDailyPanel(const Canvas& c) {
    panel(c, palette::purple, c.u * 3.6);
    text(c.cr, "DAILY REWARDS", c.w / 2, c.u * 1.85, c.w - c.u * 2.5, c.u * 2.0, palette::white,
         palette::outline);
}

}  // namespace

void addMenuPictures(Manifest& m) {
    const std::string f = "menu";
    m.add(f, "stackvale_logo.png", 16, 16 * 0.7228464419475655, drawLogo);
    // One row of the table of 3 by 3 icon buttons. The path points at a string literal, so copies
    // of a row stay valid for the whole run.
    struct Square {
        const char* path;
        Rgb colour;
        Icon icon;
    };
    const Square squares[] = {
        {"btn_main_menu_setting.png", palette::grey, Icon::Gear},
        {"btn_main_menu_rate.png", palette::yellow, Icon::Star},
        {"btn_main_menu_theme.png", palette::teal, Icon::Theme},
        {"btn_htp.png", palette::blue, Icon::Help},
        {"btn_main_menu_exit.png", palette::red, Icon::Exit},
        {"btn_main_menu_leaderboard.png", palette::orange, Icon::Leaderboard},
        {"btn_main_menu_mail.png", palette::blue, Icon::Mail},
        {"btn_main_menu_more.png", palette::purple, Icon::More},
        {"btn_tower_back.png", palette::orange, Icon::ArrowLeft},
        {"btn_tower_next.png", palette::orange, Icon::ArrowRight},
    };
    for (const Square& s : squares) {
        // The row is captured by value because s refers to an array that is gone once this
        // function returns.
        m.add(f, s.path, 3, 3, [s](const Canvas& c) { iconButton(c, s.colour, s.icon); });
    }
    struct Word {
        const char* path;
        double w, h;
        Rgb colour;
        const char* word;
    };
    // Sizes are given per row here because the word buttons differ in width and height, unlike the
    // square ones above.
    const Word words[] = {
        {"btn_quick_game.png", 10, 3, palette::green, "QUICK GAME"},
        {"btn_build_city.png", 10, 3, palette::blue, "BUILD CITY"},
        {"btn_buy_tower.png", 10, 3, palette::orange, "BUY"},
        {"btn_start.png", 10, 3, palette::green, "START"},
        {"btn_theme_popup_ok.png", 6, 2.5, palette::green, "OK"},
        {"daily_rewards/btn_dr_claim.png", 8, 2.5, palette::green, "CLAIM"},
    };
    for (const Word& w : words) {
        m.add(f, w.path, w.w, w.h, [w](const Canvas& c) { wordButton(c, w.colour, w.word); });
    }
    m.add(f, "tower_place_holder.png", 8, 8, drawPlaceholder);
    m.add(f, "tower_locked.png", 8, 8, drawLocked);
    for (int p = 1; p <= 3; ++p) {
        // The page number is copied into the lambda; a reference would see the loop variable
        // change and then disappear.
        m.add(f, "htp_" + std::to_string(p) + ".png", 10 * 1.0814, 10,
              [p](const Canvas& c) { drawHowToPlay(c, p); });
    }
    m.add(f, "panel_common_normal.png", 16, 22,
          [](const Canvas& c) { panel(c, palette::orange, c.u * 3.0); });
    m.add(f, "panel_common_papel.png", 16, 22,
          [](const Canvas& c) { panel(c, palette::brown, c.u * 3.0); });
    m.add(f, "confirm_popup_panel.png", 16, 12,
          [](const Canvas& c) { panel(c, palette::orange, c.u * 3.0); });
    m.add(f, "daily_rewards/daily_rewards_panel.png", 16, 22, drawDailyPanel);
    m.add(f, "daily_rewards/dr_check.png", 2, 2, [](const Canvas& c) {
        circle(c.cr, c.w / 2, c.h / 2, c.w * 0.45);
        fillShaded(c.cr, palette::green, 0, c.h, c.w * 0.05);
        icon(c.cr, Icon::Check, c.w / 2, c.h / 2, c.w * 0.7);
    });
    m.add(f, "daily_rewards/dr_check_overlay.png", 3, 3.5, [](const Canvas& c) {
        // The inset and corner radius repeat those of drawDayCard, so the shade fits the cards for
        // days 1 to 6, which have the same 3 by 3.5 size. Change them together.
        roundedRectPath(c.cr, c.u * 0.08, c.u * 0.08, c.w - c.u * 0.16, c.h - c.u * 0.16,
                        c.u * 0.4);
        setColor(c.cr, palette::outline, 0.5);
        cairo_fill(c.cr);
    });
    for (int d = 1; d <= 7; ++d) {
        // Day 7 is 6.6 wide, as much as two ordinary cards and a gap of 0.6, which gives its row
        // of five gems the room it needs.
        m.add(f, "daily_rewards/dr_day" + std::to_string(d) + ".png", d == 7 ? 6.6 : 3, 3.5,
              [d](const Canvas& c) { drawDayCard(c, d); });
    }
}

}  // namespace assetgen
