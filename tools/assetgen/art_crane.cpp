// The crane that carries each floor: its trolley body, the gear on top, the rope and two hands.
#include <cmath>
#include <utility>

#include "manifest.h"

namespace assetgen {

namespace {

void drawBody(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.09;
    // Housing.
    box(cr, u * 0.4, u * 0.15, c.w - u * 0.8, c.h - u * 0.9, u * 0.6, palette::yellow, lw);
    // Hazard stripes along the bottom of the housing.
    double by = c.h - u * 1.55, bh = u * 0.5;
    cairo_save(cr);
    cairo_rectangle(cr, u * 0.6, by, c.w - u * 1.2, bh);
    cairo_clip_preserve(cr);
    setColor(cr, palette::yellow);
    cairo_fill(cr);
    setColor(cr, palette::outline);
    for (int k = 0; k * u * 0.7 < c.w + u; ++k) {
        const double x = k * u * 0.7;
        cairo_move_to(cr, x, by);
        cairo_line_to(cr, x + u * 0.35, by);
        cairo_line_to(cr, x - u * 0.15, by + bh);
        cairo_line_to(cr, x - u * 0.5, by + bh);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // Cabin window with a light reflection.
    roundedRectPath(cr, c.w / 2 - u * 1.1, u * 0.55, u * 2.2, u * 0.95, u * 0.3);
    fillShaded(cr, palette::sky, u * 0.55, u * 1.5, lw * 0.7);
    cairo_move_to(cr, c.w / 2 - u * 0.8, u * 1.35);
    cairo_line_to(cr, c.w / 2 - u * 0.3, u * 0.65);
    setColor(cr, palette::white, 0.7);
    cairo_set_line_width(cr, u * 0.12);
    cairo_stroke(cr);
    // Bolts and side lamps.
    for (double x : {u * 1.0, c.w - u * 1.0}) {
        circle(cr, x, u * 0.8, u * 0.16);
        fillShaded(cr, palette::grey, u * 0.64, u * 0.96, lw * 0.5);
        circle(cr, x + (x < c.w / 2 ? u * 0.7 : -u * 0.7), u * 1.0, u * 0.25);
        fillShaded(cr, palette::orange, u * 0.75, u * 1.25, lw * 0.5);
    }
    // Hand mounts below the housing.
    box(cr, u * 1.2, c.h - u * 0.85, c.w - u * 2.4, u * 0.6, u * 0.2, palette::grey, lw);
    for (double x : {u * 1.8, c.w - u * 1.8}) {
        circle(cr, x, c.h - u * 0.55, u * 0.22);
        fillShaded(cr, darker(palette::grey, 0.3), c.h - u * 0.77, c.h - u * 0.33, lw * 0.5);
    }
}

void drawGear(const Canvas& c) {
    cairo_t* cr = c.cr;
    double r = c.w / 2, lw = c.w * 0.04;
    cairo_new_sub_path(cr);
    const int teeth = 10;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * kPi / (teeth * 4);
        double rr = (i % 4 < 2) ? r * 0.96 : r * 0.74;
        cairo_line_to(cr, r + rr * std::cos(a), r + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fillShaded(cr, rgb(170, 176, 190), 0, c.h, lw);
    circle(cr, r, r, r * 0.5);
    fillShaded(cr, rgb(120, 126, 140), r * 0.5, r * 1.5, lw);
    circle(cr, r, r, r * 0.18);
    fillShaded(cr, palette::yellow, r * 0.82, r * 1.18, lw);
}

void drawRope(const Canvas& c) {
    // A plain cable, shaded across only, so stretching it to any length keeps its look.
    cairo_t* cr = c.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0.0, 0.18, 0.17, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0.2, 0.45, 0.45, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.78, 0.78, 0.84);
    cairo_pattern_add_color_stop_rgb(p, 0.8, 0.4, 0.4, 0.47);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.18, 0.17, 0.25);
    cairo_rectangle(cr, c.w * 0.12, 0, c.w * 0.76, c.h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A hand hangs from its top corner on the body side and hooks in under the floor's edge.
void drawHand(const Canvas& c, bool left) {
    cairo_t* cr = c.cr;
    double u = c.u;
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, c.w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Pivot, elbow just outside the floor's edge, claw reaching in under it.
    cairo_move_to(cr, c.w - u * 0.35, u * 0.35);
    cairo_line_to(cr, u * 0.5, c.h * 0.5);
    cairo_line_to(cr, u * 0.45, c.h - u * 0.45);
    cairo_line_to(cr, u * 1.35, c.h - u * 0.3);
    setColor(cr, palette::outline, 0.85);
    cairo_set_line_width(cr, u * 0.62);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(255, 170, 40));
    cairo_set_line_width(cr, u * 0.45);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white, 0.35);
    cairo_set_line_width(cr, u * 0.12);
    cairo_stroke(cr);
    // Joints.
    for (auto [x, y] : {std::pair{c.w - u * 0.35, u * 0.35}, std::pair{u * 0.5, c.h * 0.5}}) {
        circle(cr, x, y, u * 0.24);
        fillShaded(cr, palette::grey, y - u * 0.24, y + u * 0.24, u * 0.06);
    }
    // Rubber pad on the hook.
    roundedRectPath(cr, u * 0.85, c.h - u * 0.55, u * 0.6, u * 0.42, u * 0.12);
    fillShaded(cr, rgb(70, 70, 90), c.h - u * 0.55, c.h - u * 0.13, u * 0.05);
    cairo_restore(cr);
}

}  // namespace

void addCranePictures(Manifest& m) {
    m.add("crane", "clamp/clamp_body.png", 8.0, 8.0 * 0.4147695724597446, drawBody);
    m.add("crane", "clamp/clamp_gear.png", 1.2, 1.2, drawGear);
    m.add("crane", "clamp/clamp_rope.png", 0.3, 2.0, drawRope);
    m.add("crane", "clamp/clamp_hand_left.png", 3.0, 4.2,
          [](const Canvas& c) { drawHand(c, true); });
    m.add("crane", "clamp/clamp_hand_right.png", 3.0, 4.2,
          [](const Canvas& c) { drawHand(c, false); });
}

}  // namespace assetgen
