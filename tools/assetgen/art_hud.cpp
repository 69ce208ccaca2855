// The stacking rounds' HUD and popups: counters, bottom bar, booster and reward buttons, the
// danger, game-over, free-diamond and bonus panels, the lucky wheel, progress bars and effects.
#include <cmath>

#include "manifest.h"

namespace assetgen {

namespace {

// Prizes by wheel segment; segment k is centred 22.5 + 45 k degrees clockwise from the top, the
// pointer's place, so turning the wheel clockwise by (7 - k) × 45 + 22.5 degrees brings it there.
const int kWheelPrizes[8] = {50000, 60000, 100000, 200000, 10000, 20000, 30000, 40000};

// The wheel is painted in layers, each covering part of the one before: gold disc, eight wedges,
// rim bulbs, then the hub. Wedge k takes its colour and its prize from the same index, so colours
// and kWheelPrizes must both keep eight entries in matching order. Segment 0, for instance, is red
// and reads 50K.
void drawWheel(const Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.48, lw = c.u * 0.1;
    const Rgb colours[8] = {palette::red,   palette::orange, palette::yellow, palette::purple,
                            palette::green, palette::teal,   palette::blue,   palette::pink};
    circle(cr, cx, cy, r);
    fillShaded(cr, palette::gold, cy - r, cy + r, lw);
    for (int k = 0; k < 8; ++k) {
        // Cairo angles run clockwise from the +x axis; the top is -90 degrees.
        double mid = (-90.0 + 22.5 + 45.0 * k) * kPi / 180.0;
        // Starting at the centre makes cairo_arc join it to the arc's start with a straight line,
        // and closing the path adds the second side. The arc spans kPi / 8 either way, 45 degrees
        // in total, so eight wedges meet without gaps. For k = 0 the middle is -67.5 degrees and
        // the wedge runs from -90 to -45.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r * 0.9, mid - kPi / 8, mid + kPi / 8);
        cairo_close_path(cr);
        fillShaded(cr, colours[k], cy - r, cy + r, lw * 0.6);
        // The translate and rotate below add to the current matrix, so each segment must be
        // wrapped in a save and restore; otherwise the next wedge would be drawn in this one's
        // turned space.
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(mid) * r * 0.58, cy + std::sin(mid) * r * 0.58);
        // The extra quarter turn makes local up point away from the hub. Negative y is therefore
        // towards the rim, which puts the prize text further out than the gem at +1.0u. For k = 0
        // the label is turned by 22.5 degrees.
        cairo_rotate(cr, mid + kPi / 2);
        // This is integer division, so prizes need to be whole thousands: 50000 becomes "50K",
        // while 2500 would be labelled "2K".
        std::string prize = std::to_string(kWheelPrizes[k] / 1000) + "K";
        text(cr, prize, 0, -c.u * 0.2, r * 0.5, c.u * 1.1, palette::white, palette::outline);
        gem(cr, 0, c.u * 1.0, c.u * 0.9);
        cairo_restore(cr);
    }
    // Sixteen bulbs stand 22.5 degrees apart at 0.95 r, halfway across the gold rim left between
    // the wedges at 0.9 r and the disc's edge. Even k falls on a border between two wedges, odd k
    // on the middle of one.
    for (int k = 0; k < 16; ++k) {
        double a = k * kPi / 8;
        circle(cr, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95, c.u * 0.16);
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
    // The hub goes on after the wedges because it covers the point where their tips and outlines
    // meet.
    circle(cr, cx, cy, r * 0.14);
    fillShaded(cr, palette::gold, cy - r * 0.14, cy + r * 0.14, lw);
    star(cr, cx, cy, r * 0.09, r * 0.04, 5);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// The wheel's frame: a ring around the wheel (centred 7u from the top), the pointer at its top
// and a stand below; the middle stays clear so the wheel shows through.
void drawWheelFrame(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The centre is fixed at 7 units from the top instead of half the height, because the canvas
    // is taller than the wheel to make room for the stand. The same 7 units serve as the radius,
    // which fills the registered width of 14.
    double u = c.u, cx = c.w / 2, cy = u * 7.0, r = u * 7.0, lw = u * 0.1;
    // Stand.
    cairo_move_to(cr, cx - u * 1.6, cy + r * 0.93);
    // The stand's top edge lies at 0.93 r, inside the band from 0.89 r to 0.99 r that the ring
    // covers. Drawing the stand first lets the ring hide that edge, so the two look joined.
    cairo_line_to(cr, cx + u * 1.6, cy + r * 0.93);
    cairo_line_to(cr, cx + u * 4, c.h - u * 2.4);
    cairo_line_to(cr, cx - u * 4, c.h - u * 2.4);
    cairo_close_path(cr);
    fillShaded(cr, palette::purple, cy + r * 0.93, c.h - u * 2.4, lw);
    // The foot starts 0.3u above the stand's lower edge and is drawn over it, hiding the seam.
    box(cr, u * 1.2, c.h - u * 2.7, c.w - u * 2.4, u * 1.6, u * 0.6, palette::deepOrange, lw);
    // Ring.
    circle(cr, cx, cy, r * 0.99);
    // Both circles go into one path. Under the even-odd rule the inner disc is enclosed twice and
    // stays empty, which leaves a band; the winding rule would fill it and hide the wheel.
    circle(cr, cx, cy, r * 0.89);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, palette::deepOrange, cy - r, cy + r, lw);
    // The fill rule is part of the cairo state, so it is put back for the shapes that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Bulbs sit every 15 degrees on the ring's middle line, 0.94 r. Their number is even, so white
    // and yellow still alternate where the circle closes.
    for (int k = 0; k < 24; ++k) {
        double a = k * kPi / 12;
        circle(cr, cx + std::cos(a) * r * 0.94, cy + std::sin(a) * r * 0.94, u * 0.14);
        setColor(cr, k % 2 ? palette::yellow : palette::white);
        cairo_fill(cr);
    }
    // Pointer at the top, reaching down over the wheel's rim.
    cairo_move_to(cr, cx - u * 0.9, u * 0.05);
    // The tip ends 2u from the top, while the ring's inner edge is at 7 - 7 × 0.89 = 0.77u. The
    // pointer therefore extends past the ring into the opening, where the winning wedge stops.
    cairo_line_to(cr, cx + u * 0.9, u * 0.05);
    cairo_line_to(cr, cx, u * 2.0);
    cairo_close_path(cr);
    fillShaded(cr, palette::red, 0, u * 2.0, lw);
    circle(cr, cx, u * 0.55, u * 0.25);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// A red disc with a smaller white one on top leaves a red border of 0.28 r. The tick marks and the
// star are then placed inside the white face.
void drawCountdown(const Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.47;
    circle(cr, cx, cy, r);
    fillShaded(cr, palette::red, cy - r, cy + r, c.u * 0.12);
    circle(cr, cx, cy, r * 0.72);
    fillShaded(cr, palette::white, cy - r, cy + r, c.u * 0.08);
    // The twelve ticks are separate line segments in one path, stroked once after the loop. They
    // run from 0.6 r to 0.68 r, short of the white face's edge at 0.72 r.
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.68, cy + std::sin(a) * r * 0.68);
    }
    setColor(cr, palette::outline, 0.7);
    cairo_set_line_width(cr, c.u * 0.12);
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.25, r * 0.1, 4);
    setColor(cr, palette::red, 0.9);
    cairo_fill(cr);
}

void drawLight(const Canvas& c) {
    // Rays for screen blending: white light fading out, nothing dark.
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2;
    // Both gradients end with an alpha of 0. The rays reach that exactly at r, so their outer ends
    // dissolve instead of showing a cut edge.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 0.9, 0.5, 0.35);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.9, 0.5, 0);
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6;
        cairo_move_to(cr, cx, cy);
        // Each ray is 0.26 radians wide and the rays start about 0.52 radians apart, so beams and
        // gaps are nearly equal. They are gathered in one path and filled together after the loop.
        cairo_arc(cr, cx, cy, r, a - 0.13, a + 0.13);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so the one from the create call
    // can be released here. Leaving this out would leak the pattern.
    cairo_pattern_destroy(fade);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, glow);
    // Painting the whole canvas is fine here: beyond r * 0.45 the gradient carries on with its
    // last stop, which is fully transparent, so the rays outside the glow are unchanged.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void drawLoading(const Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.36;
    for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6;
        circle(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, c.w * (0.03 + 0.005 * k));
        setColor(cr, palette::white, 0.25 + 0.06 * k);
        // The path is kept for the outline; the stroke below then clears it, so the next dot
        // starts with an empty path and its own opacity.
        cairo_fill_preserve(cr);
        setColor(cr, palette::outline, 0.3);
        cairo_set_line_width(cr, c.w * 0.01);
        cairo_stroke(cr);
    }
}

// A popup panel: its title in the header, a picture under it and a well for each number the
// game writes on it. Heights are the game's, in units from the panel's bottom edge.
struct Well {
    // Height of the well's centre above the panel's bottom edge, in units.
    double y;
    // Label drawn above the well, or null for a well without one.
    const char* caption;
};

// Wells are drawn before the picture, so a picture placed too low would cover them. kind picks the
// picture: 0 for gems, 1 for the toppled blocks, and other values give the trophy. A new well or
// picture height has to match where the game writes its numbers.
void drawRewardPanel(const Canvas& c, const std::string& title, Rgb header, int kind,
                     double pictureY, std::initializer_list<Well> wells) {
    cairo_t* cr = c.cr;
    double u = c.u;
    // Turns a height measured from the bottom into cairo's y, which grows downwards. On the
    // 20-unit game-over panel, 11.5 from the bottom becomes 8.5 from the top.
    auto top = [&](double fromBottom) { return c.h - fromBottom * u; };
    panel(c, header, u * 3.6);
    text(cr, title, c.w / 2 - u * 0.6, u * 1.85, c.w - u * 4.8, u * 2.0, palette::white,
         darker(header, 0.5));
    for (const Well& w : wells) {
        // Dark enough for the game's white numbers to stand out.
        roundedRectPath(cr, u * 2.5, top(w.y) - u * 1.1, c.w - u * 5, u * 2.2, u * 0.9);
        setColor(cr, darker(header, 0.78));
        cairo_fill_preserve(cr);
        setColor(cr, palette::outline, 0.5);
        cairo_set_line_width(cr, u * 0.08);
        cairo_stroke(cr);
        if (w.caption != nullptr) {
            text(cr, w.caption, c.w / 2, top(w.y) - u * 1.6, c.w * 0.5, u * 0.7, palette::cream,
                 palette::cream, 0.0);
        }
    }
    double py = top(pictureY);
    switch (kind) {
        case 0:  // free diamonds: a heap of gems
            // Five gems stand in a row 1.6u apart, with every second one 0.4u lower. The large gem
            // comes after the loop so that it lies in front of them.
            for (int k = 0; k < 5; ++k) {
                gem(cr, c.w / 2 + (k - 2) * u * 1.6, py + u * 0.8 + (k % 2) * u * 0.4, u * 2.0);
            }
            gem(cr, c.w / 2, py - u * 0.6, u * 3.0);
            break;
        case 1:  // game over: a toppled tower of blocks
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                // Moving the origin to the block's centre makes it tilt about its own middle. The
                // blocks lean by -0.35, 0 and 0.35 radians, about 20 degrees to each side, and
                // each sits 0.3u lower than the one to its left.
                cairo_translate(cr, c.w / 2 + (k - 1) * u * 2.4, py + k * u * 0.3);
                cairo_rotate(cr, (k - 1) * 0.35);
                box(cr, -u * 1.2, -u * 0.7, u * 2.4, u * 1.4, u * 0.25,
                    k == 1 ? palette::orange : palette::blue, u * 0.1);
                cairo_restore(cr);
            }
            break;
        default:  // bonus: a trophy with stars
            // Small enough to stand clear of the caption under it.
            icon(cr, Icon::Trophy, c.w / 2, py, u * 3.2);
            icon(cr, Icon::Star, c.w / 2 - u * 3.5, py + u * 0.5, u * 1.6);
            icon(cr, Icon::Star, c.w / 2 + u * 3.5, py + u * 0.5, u * 1.6);
            break;
    }
}

void drawBarFrame(const Canvas& c, bool vertical) {
    cairo_t* cr = c.cr;
    // Half the shorter side as radius gives fully round ends, whether the bar stands or lies.
    double r = std::min(c.w, c.h) / 2;
    roundedRectPath(cr, 1, 1, c.w - 2, c.h - 2, r - 1);
    setColor(cr, darker(palette::navy, 0.3), 0.85);
    cairo_fill_preserve(cr);
    setColor(cr, palette::white, 0.95);
    // A stroke straddles its path, so this border reaches 0.07 of the shorter side inwards from a
    // path inset by one pixel. drawBarFill insets by 0.18 of the same side to clear it, so the two
    // factors must be changed together.
    cairo_set_line_width(cr, std::min(c.w, c.h) * 0.14);
    cairo_stroke(cr);
    (void)vertical;
}

// A bar fill as large as its frame, inset by the frame's border so it sits inside it.
void drawBarFill(const Canvas& c, Rgb colour) {
    cairo_t* cr = c.cr;
    // The inset is taken from the shorter side and applied on all four sides. On a 1 by 20 bar it
    // is 0.18, leaving a fill 0.64 wide and 19.64 long.
    double m = std::min(c.w, c.h) * 0.18;
    double r = std::min(c.w, c.h) / 2 - m;
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, r);
    fillShaded(cr, colour, m, c.h - m, 0);
    // The direction comes from the canvas shape, with a square counting as horizontal. It only
    // decides whether the pale highlight runs down the left side or along the top.
    bool vertical = c.h > c.w;
    if (vertical) {
        roundedRectPath(cr, m * 1.6, m, (c.w - 2 * m) * 0.3, c.h - 2 * m, r * 0.3);
    } else {
        roundedRectPath(cr, m, m * 1.6, c.w - 2 * m, (c.h - 2 * m) * 0.3, r * 0.3);
    }
    setColor(cr, palette::white, 0.4);
    cairo_fill(cr);
}

// Part 1 is the centre piece; 0 and 2 both give the plain strip for the sides. The pieces join
// because each has its top edge at 1u where it meets its neighbour.
void drawBottomBar(const Canvas& c, int part) {
    cairo_t* cr = c.cr;
    double u = c.u;
    if (part == 1) {
        // Centre section: a raised cradle for the pause button.
        cairo_move_to(cr, 0, u * 1.0);
        // The control points lie level with the ends of the curve, so it leaves the side at 1u and
        // arrives at the top both horizontally. That avoids a kink at the join with the flat side
        // pieces and at the crown.
        cairo_curve_to(cr, u * 0.8, u * 1.0, u * 0.8, 0, c.w / 2, 0);
        cairo_curve_to(cr, c.w - u * 0.8, 0, c.w - u * 0.8, u * 1.0, c.w, u * 1.0);
        cairo_line_to(cr, c.w, c.h);
        cairo_line_to(cr, 0, c.h);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, 0, u * 1.0, c.w, c.h - u * 1.0);
    }
    fillShaded(cr, palette::navy, 0, c.h, 0);
    setColor(cr, lighter(palette::blue, 0.3));
    cairo_set_line_width(cr, u * 0.14);
    if (part == 1) {
        // The edge line follows the shape 0.07u lower, half its own width of 0.14u, so that it
        // isn't cut off at the canvas top in the middle. The path is left open, which keeps lines
        // away from the joins between the pieces.
        cairo_move_to(cr, 0, u * 1.0 + u * 0.07);
        cairo_curve_to(cr, u * 0.8, u * 1.07, u * 0.8, u * 0.07, c.w / 2, u * 0.07);
        cairo_curve_to(cr, c.w - u * 0.8, u * 0.07, c.w - u * 0.8, u * 1.07, c.w, u * 1.07);
    } else {
        cairo_move_to(cr, 0, u * 1.07);
        cairo_line_to(cr, c.w, u * 1.07);
    }
    cairo_stroke(cr);
}

void drawCapRing(const Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.48;
    circle(cr, cx, cy, r);
    circle(cr, cx, cy, r * 0.86);
    // As in drawWheelFrame, even-odd turns the two circles into a ring with a clear centre, and
    // the rule is reset afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, palette::gold, cy - r, cy + r, c.w * 0.02);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void drawCoinPlate(const Canvas& c, Rgb base, bool withIcon, Icon kind, bool gemIcon) {
    plate(c, base);
    // Without an icon the plate stays bare, and kind and gemIcon have no effect.
    if (!withIcon) {
        return;
    }
    double s = c.h * 0.95, cx = c.h * 0.55, cy = c.h / 2;
    // The gem takes precedence over kind, which is used only for the round badge in the other
    // branch.
    if (gemIcon) {
        gem(c.cr, cx, cy, s);
    } else {
        circle(c.cr, cx, cy, c.h * 0.48);
        fillShaded(c.cr, base, 0, c.h, c.h * 0.05);
        icon(c.cr, kind, cx, cy, s * 0.7);
    }
}

// Puffs are given as fractions: x of the width, y and radius of the height. The left picture
// mirrors x, so a puff at 0.85 moves to 0.15, and one table serves both sides.
void drawSmoke(const Canvas& c, bool left) {
    cairo_t* cr = c.cr;
    const double puffs[][3] = {{0.2, 0.7, 0.28},
                               {0.42, 0.55, 0.34},
                               {0.65, 0.65, 0.3},
                               {0.85, 0.75, 0.2},
                               {0.5, 0.8, 0.25}};
    for (const auto& p : puffs) {
        double x = left ? c.w * (1 - p[0]) : c.w * p[0];
        circle(cr, x, c.h * p[1], c.h * p[2]);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.82, 0.8, 0.9);
    cairo_set_source(cr, g);
    // The circles are filled as one path, so overlapping puffs merge into a single cloud. Filling
    // them one by one would make the overlaps more opaque, since the gradient isn't fully solid.
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawTwinkle(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* g =
        cairo_pattern_create_radial(c.w / 2, c.h / 2, 0, c.w / 2, c.h / 2, c.w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    // The star's points are as long as the gradient's radius, so they fade to nothing at their
    // tips. The same pattern then fills the round glow, which is why it is released only at the
    // end.
    star(cr, c.w / 2, c.h / 2, c.w * 0.5, c.w * 0.1, 4);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    circle(cr, c.w / 2, c.h / 2, c.w * 0.3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawSlowDown(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u;
    box(cr, u * 0.1, u * 0.4, c.w - u * 0.2, c.h - u * 0.8, u * 1.2, palette::teal, u * 0.12);
    icon(cr, Icon::Snail, u * 1.9, c.h / 2, u * 2.8);
    // The words are centred 1.4u to the right of the middle to leave the left end to the snail.
    text(cr, "SLOW DOWN!", c.w / 2 + u * 1.4, c.h / 2, c.w - u * 4.6, u * 1.4, palette::white,
         palette::outline);
}

}  // namespace

void addPlayHudPictures(Manifest& m) {
    const std::string f = "hud";
    // The lambdas below capture this by value and pass the address of their own copy to
    // wordButton, so they don't depend on this local outliving the function.
    Icon video = Icon::Video;
    m.add(f, "hub/best_score_holder.png", 8, 1.5,
          [](const Canvas& c) { drawCoinPlate(c, palette::orange, false, Icon::Trophy, false); });
    m.add(f, "hub/btn_coin_placeholder.png", 8, 1.5,
          [](const Canvas& c) { drawCoinPlate(c, palette::blue, false, Icon::Star, false); });
    m.add(f, "hub/btn_coin_placeholder_icon.png", 1.5, 1.5,
          [](const Canvas& c) { gem(c.cr, c.w / 2, c.h / 2, c.w * 0.95); });
    m.add(f, "hub/coin_flight.png", 2, 2,
          [](const Canvas& c) { gem(c.cr, c.w / 2, c.h / 2, c.w * 0.95); });
    m.add(f, "hub/btn_claim.png", 8, 3,
          [video](const Canvas& c) { wordButton(c, palette::green, "CLAIM", &video); });
    m.add(f, "hub/btn_confirm.png", 8, 3,
          [video](const Canvas& c) { wordButton(c, palette::green, "CONFIRM", &video); });
    m.add(f, "hub/btn_continue.png", 8, 3,
          [video](const Canvas& c) { wordButton(c, palette::green, "CONTINUE", &video); });
    m.add(f, "hub/btn_double.png", 8, 2.5,
          [video](const Canvas& c) { wordButton(c, palette::orange, "DOUBLE", &video); });
    m.add(f, "hub/btn_close.png", 2, 2,
          [](const Canvas& c) { iconButton(c, palette::red, Icon::Close); });
    m.add(f, "hub/btn_free_coin.png", 2, 2,
          [](const Canvas& c) { iconButton(c, palette::purple, Icon::Gift); });
    m.add(f, "hub/btn_lucky_spin.png", 2, 2,
          [](const Canvas& c) { iconButton(c, palette::pink, Icon::Wheel); });
    m.add(f, "hub/btn_setting.png", 2.5, 2.5,
          [](const Canvas& c) { iconButton(c, palette::orange, Icon::Pause); });
    // The ring runs from about 1.11 to 1.29 units from its centre. Centred on the 2.5-wide pause
    // button at the same scale, it straddles that button's edge at 1.25.
    m.add(f, "hub/btn_setting_top.png", 2.694, 2.694, drawCapRing);
    m.add(f, "hub/btn_setting_back.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::green, Icon::Back); });
    m.add(f, "hub/btn_setting_home.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::blue, Icon::Home); });
    // The on and off pictures have the same size so that one can replace the other in place; grey
    // marks the off state.
    m.add(f, "hub/btn_setting_music_on.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::purple, Icon::MusicOn); });
    m.add(f, "hub/btn_setting_music_off.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::grey, Icon::MusicOff); });
    m.add(f, "hub/btn_setting_sound_on.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::teal, Icon::SoundOn); });
    m.add(f, "hub/btn_setting_sound_off.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::grey, Icon::SoundOff); });
    m.add(f, "hub/btn_slow.png", 2, 2,
          [](const Canvas& c) { iconButton(c, palette::teal, Icon::Snail); });
    m.add(f, "hub/btn_target.png", 2, 2,
          [](const Canvas& c) { iconButton(c, palette::yellow, Icon::Target); });
    m.add(f, "hub/cup.png", 2, 2 * 0.9135802469135802,
          [](const Canvas& c) { icon(c.cr, Icon::Trophy, c.w / 2, c.h / 2, c.h * 1.05); });
    m.add(f, "hub/danger_countdown.png", 8, 8, drawCountdown);
    m.add(f, "hub/danger_title.png", 12, 3.5,
          [](const Canvas& c) { titleRibbon(c, palette::red, "DANGER!"); });
    m.add(f, "hub/exclamation.png", 0.9, 0.9, [](const Canvas& c) {
        circle(c.cr, c.w / 2, c.h / 2, c.w * 0.46);
        fillShaded(c.cr, palette::red, 0, c.h, c.w * 0.06);
        text(c.cr, "!", c.w / 2, c.h / 2, c.w * 0.5, c.h * 0.62, palette::white, palette::red);
    });
    m.add(f, "hub/light.png", 18, 18, drawLight);
    m.add(f, "hub/loading_indicator.png", 2.5, 2.5, drawLoading);
    m.add(f, "hub/ls_screen_btn_free.png", 8, 3,
          [video](const Canvas& c) { wordButton(c, palette::green, "SPIN", &video); });
    // Wheel and frame are separate pictures so the wheel can turn behind a still frame. Both are
    // 14 wide, and with their tops aligned their centres coincide at 7 units down.
    m.add(f, "hub/ls_screen_in.png", 14, 14, drawWheel);
    m.add(f, "hub/ls_screen_out.png", 14, 20, drawWheelFrame);
    m.add(f, "hub/ls_screen_title.png", 17, 3.5,
          [](const Canvas& c) { titleRibbon(c, palette::purple, "LUCKY WHEEL"); });
    m.add(f, "hub/panel_free_coin.png", 16, 22, [](const Canvas& c) {
        drawRewardPanel(c, "FREE DIAMONDS", palette::blue, 0, 13.0, {{8.0, nullptr}});
    });
    m.add(f, "hub/panel_game_over.png", 16, 20, [](const Canvas& c) {
        // The picture's centre is 20 - 15.2 = 4.8 units from the top. The tilted blocks cover
        // roughly 3.7 to 6.5, which fits between the header's end at 3.6 and the SCORE caption at
        // 6.9, so there is little room to move either.
        drawRewardPanel(c, "GAME OVER", palette::red, 1, 15.2, {{11.5, "SCORE"}, {7.5, "REWARD"}});
    });
    m.add(f, "hub/panel_score_reward.png", 16, 22, [](const Canvas& c) {
        drawRewardPanel(c, "STEP BONUS", palette::green, 2, 16.5, {{12.5, "STEP"}, {7.0, "BONUS"}});
    });
    // The three sections share a height of 3.5 and are 7.5 + 5 + 7.5 = 20 units wide together.
    m.add(f, "hub/bottom_bar_center.png", 5, 3.5, [](const Canvas& c) { drawBottomBar(c, 1); });
    m.add(f, "hub/bottom_bar_left.png", 7.5, 3.5, [](const Canvas& c) { drawBottomBar(c, 0); });
    m.add(f, "hub/bottom_bar_right.png", 7.5, 3.5, [](const Canvas& c) { drawBottomBar(c, 2); });
    m.add(f, "hub/bottom_bar_button_placeholder.png", 3, 0.8,
          [](const Canvas& c) { plate(c, palette::navy); });
    // Each frame and its fill are registered at the same size, because drawBarFill builds the
    // border's inset into the picture. Resizing one means resizing the other.
    m.add(f, "progress_bar_out.png", 1, 20, [](const Canvas& c) { drawBarFrame(c, true); });
    m.add(f, "progress_bar_in.png", 1, 20, [](const Canvas& c) { drawBarFill(c, palette::green); });
    m.add(f, "splash_progress_bar_out.png", 16, 1, [](const Canvas& c) { drawBarFrame(c, false); });
    m.add(f, "splash_progress_bar_in.png", 16, 1,
          [](const Canvas& c) { drawBarFill(c, palette::orange); });
    m.add(f, "diamond_scale_progress_bar_in.png", 16, 1,
          [](const Canvas& c) { drawBarFill(c, palette::diamond); });
    m.add(f, "tower_building_progress_bottom.png", 1.25, 12,
          [](const Canvas& c) { drawBarFrame(c, true); });
    m.add(f, "tower_building_progress.png", 1.25, 12,
          [](const Canvas& c) { drawBarFill(c, palette::yellow); });
    m.add(f, "tower_building_progress_top.png", 1.25, 12, [](const Canvas& c) {
        // Floor marks over the fill, one every tenth of the height.
        cairo_t* cr = c.cr;
        // The loop leaves out 0 and 10, where a mark would fall on the bar's ends. On a height of
        // 12 the nine marks are 1.2 units apart.
        for (int k = 1; k < 10; ++k) {
            cairo_move_to(cr, c.w * 0.2, c.h * k / 10.0);
            cairo_line_to(cr, c.w * 0.5, c.h * k / 10.0);
        }
        setColor(cr, palette::white, 0.8);
        cairo_set_line_width(cr, c.u * 0.08);
        cairo_stroke(cr);
        icon(cr, Icon::Building, c.w / 2, c.w * 0.6, c.w * 0.8);
    });
    m.add(f, "finger.png", 4, 4, [](const Canvas& c) { tapHand(c.cr, 0, 0, c.w); });
    m.add(f, "slow_down_popup.png", 10, 4, drawSlowDown);
    m.add(f, "twinkle.png", 1.2, 1.2, drawTwinkle);
    m.add(f, "smook_left.png", 5, 3, [](const Canvas& c) { drawSmoke(c, true); });
    m.add(f, "smook_right.png", 5, 3, [](const Canvas& c) { drawSmoke(c, false); });
}

}  // namespace assetgen
