// The sky of the stacking rounds and the menu: six landscapes with their parallax pictures and
// previews, clouds, auroras, planets, galaxies, star fields, and everything that flies past.
#include <cmath>
#include <random>

#include "manifest.h"

namespace assetgen {

namespace {

// A 9:16 portrait screen, 20 units wide and about 35.6 high. The landscape is 30 units high, so it
// is shorter than the screen.
constexpr double kScreenW = 20.0, kScreenH = 20.0 * 16.0 / 9.0;
constexpr double kLandscapeH = 30.0;

// Accent colours the desert's cacti and every third fleck on the ground. The snow theme has its
// own fleck colour and does not read it.
struct Theme {
    Rgb farHills, hills, ground, accent;
};

// The index is the theme number that the switches in drawLandscape and drawParallax test, so the
// rows must stay in this order. File names count from 1: row 0 is theme_1.
const Theme kThemes[6] = {
    {rgb(150, 210, 170), rgb(110, 195, 90), rgb(90, 170, 70), rgb(255, 120, 160)},   // meadow
    {rgb(120, 200, 230), rgb(250, 225, 160), rgb(240, 210, 140), rgb(60, 170, 90)},  // beach
    {rgb(200, 215, 240), rgb(235, 245, 255), rgb(245, 250, 255), rgb(60, 130, 90)},  // snow
    {rgb(235, 170, 110), rgb(245, 200, 120), rgb(240, 190, 110), rgb(90, 160, 80)},  // desert
    {rgb(150, 170, 210), rgb(120, 190, 110), rgb(100, 170, 90), rgb(250, 200, 80)},  // city
    {rgb(200, 150, 110), rgb(230, 140, 60), rgb(150, 160, 70), rgb(210, 70, 40)},    // autumn
};

// A rolling hill line across the width, filled to the bottom.
void hillBand(cairo_t* cr, double w, double h, double top, double amp, double waves, double phase,
              Rgb colour) {
    // The line is sampled at 61 points as the sum of two sines. Their weights of 0.6 and 0.4 add
    // up to 1, so it stays within amp of top and the shading can start at top - amp. waves counts
    // half periods: 2 gives one full rise and fall. The second sine runs 2.3 times as fast, which
    // keeps the hills from looking regular.
    cairo_move_to(cr, 0, h);
    for (int k = 0; k <= 60; ++k) {
        const double x = w * k / 60.0;
        double y = top - amp * (0.6 * std::sin(x / w * waves * kPi + phase) +
                                0.4 * std::sin(x / w * waves * 2.3 * kPi + phase * 1.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillShaded(cr, colour, top - amp, h, 0);
    // Soft top edge.
    cairo_set_line_width(cr, w * 0.004);
    setColor(cr, darker(colour, 0.2), 0.6);
    cairo_new_path(cr);
}

// x and base mark the foot of the trunk and s scales the whole tree. A pine is three triangles
// drawn from the bottom up, with half-widths of 0.45s, 0.35s and 0.25s, each overlapping the one
// below; the tip ends 1.45s above the foot. A round tree is three circles shaded as one crown.
void tree(cairo_t* cr, double x, double base, double s, Rgb leaf, bool pine) {
    roundedRectPath(cr, x - s * 0.08, base - s * 0.5, s * 0.16, s * 0.5, s * 0.04);
    fillShaded(cr, palette::brown, base - s * 0.5, base, s * 0.04);
    if (pine) {
        for (int k = 0; k < 3; ++k) {
            double y = base - s * (0.35 + 0.3 * k);
            cairo_move_to(cr, x - s * (0.45 - 0.1 * k), y);
            cairo_line_to(cr, x, y - s * 0.5);
            cairo_line_to(cr, x + s * (0.45 - 0.1 * k), y);
            cairo_close_path(cr);
            fillShaded(cr, leaf, y - s * 0.5, y, s * 0.04);
        }
    } else {
        circle(cr, x, base - s * 0.75, s * 0.38);
        circle(cr, x - s * 0.22, base - s * 0.6, s * 0.26);
        circle(cr, x + s * 0.24, base - s * 0.62, s * 0.26);
        fillShaded(cr, leaf, base - s * 1.1, base - s * 0.35, s * 0.04);
    }
}

void palm(cairo_t* cr, double x, double base, double s) {
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x + s * 0.1, base - s * 0.5, x + s * 0.25, base - s * 0.8, x + s * 0.2,
                   base - s * 1.1);
    setColor(cr, palette::outline, 0.7);
    cairo_set_line_width(cr, s * 0.14);
    // The path is kept and stroked again with a thinner line, so the dark first stroke of 0.14s
    // shows as an edge 0.02s wide on each side. The fronds get their edges in the same way.
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(170, 120, 70));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    for (int k = 0; k < 5; ++k) {
        // The five angles run from -180 to 0 degrees in steps of 45. Their cosines, -1, -0.71, 0,
        // 0.71 and 1, spread the frond tips evenly to the left and right. Each frond starts where
        // the trunk's curve ends.
        double a = -kPi + k * kPi / 4;
        cairo_move_to(cr, x + s * 0.2, base - s * 1.1);
        cairo_curve_to(cr, x + s * 0.2 + std::cos(a) * s * 0.3, base - s * 1.3,
                       x + s * 0.2 + std::cos(a) * s * 0.55,
                       base - s * 1.2 + std::sin(a + kPi) * 0.1,
                       x + s * 0.2 + std::cos(a) * s * 0.6, base - s * 0.95);
        setColor(cr, palette::outline, 0.7);
        cairo_set_line_width(cr, s * 0.12);
        cairo_stroke_preserve(cr);
        setColor(cr, palette::leaf);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
    }
}

void building(cairo_t* cr, double x, double base, double w, double h, Rgb colour) {
    roundedRectPath(cr, x, base - h, w, h, w * 0.06);
    fillShaded(cr, colour, base - h, base, w * 0.03);
    // Window sizes and gaps follow the building's width, so a taller building gets more rows, not
    // larger windows. With w = 2u and h = 5u the rows start 0.3u below the roof, 0.56u apart, and
    // stop before 4.5u, which makes eight. Three columns pass the width test, at 0.15w, 0.41w and
    // 0.67w.
    for (int r = 0; base - h + w * (0.15 + 0.28 * r) < base - w * 0.25; ++r) {
        const double y = base - h + w * (0.15 + 0.28 * r);
        for (int k = 0; w * (0.15 + 0.26 * k) < w * 0.8; ++k) {
            const double wx = x + w * (0.15 + 0.26 * k);
            cairo_rectangle(cr, wx, y, w * 0.14, w * 0.14);
        }
    }
    setColor(cr, rgb(255, 240, 170), 0.9);
    cairo_fill(cr);
}

// The landscape the tower stands in: far hills, near hills with the theme's features, ground.
void drawLandscape(cairo_t* cr, double w, double h, double u, int theme) {
    // theme indexes the table unchecked, so it must be 0 to 5. Heights are measured up from h, so
    // the scene rests on the bottom edge whatever the canvas height.
    const Theme& t = kThemes[theme];
    // The fixed seed gives the theme the same scenery on every run. The numbers are used up in
    // drawing order, so an extra rnd call shifts everything random that follows it.
    std::minstd_rand gen(static_cast<unsigned>(theme + 5));
    // Maps the generator to thousandths of the range: a can occur and b is not reached. Scaling by
    // hand avoids the standard distributions, whose results may differ between libraries.
    auto rnd = [&](double a, double b) { return a + (b - a) * (gen() % 1000) / 1000.0; };
    double groundTop = h - u * 5.5;
    // The far layer is painted first. Its shapes end 5u to 6u above the bottom, and their feet do
    // not show because the near hills, drawn next, stay at least 7.5u - 1.2u = 6.3u high.
    switch (theme) {
        case 2:  // snowy mountains
            for (int k = 0; k < 4; ++k) {
                // Peaks alternate between 13u and 16u above the bottom. The jagged white cap is
                // drawn separately on top of each one.
                double x = w * (0.1 + k * 0.28), peak = h - u * (13 + (k % 2) * 3);
                cairo_move_to(cr, x - u * 6, h - u * 6);
                cairo_line_to(cr, x, peak);
                cairo_line_to(cr, x + u * 6, h - u * 6);
                cairo_close_path(cr);
                fillShaded(cr, t.farHills, peak, h - u * 6, u * 0.06);
                cairo_move_to(cr, x - u * 1.6, peak + u * 2.2);
                cairo_line_to(cr, x, peak);
                cairo_line_to(cr, x + u * 1.6, peak + u * 2.2);
                cairo_line_to(cr, x + u * 0.5, peak + u * 1.7);
                cairo_line_to(cr, x - u * 0.4, peak + u * 2.3);
                cairo_close_path(cr);
                setColor(cr, palette::white);
                cairo_fill(cr);
            }
            break;
        case 3:  // desert mesas and a pyramid
            cairo_move_to(cr, w * 0.62, h - u * 6);
            cairo_line_to(cr, w * 0.8, h - u * 12);
            cairo_line_to(cr, w * 0.98, h - u * 6);
            cairo_close_path(cr);
            fillShaded(cr, rgb(230, 180, 100), h - u * 12, h - u * 6, u * 0.06);
            roundedRectPath(cr, w * 0.05, h - u * 10.5, u * 5, u * 5, u * 0.3);
            fillShaded(cr, t.farHills, h - u * 10.5, h - u * 5.5, u * 0.06);
            break;
        case 4:  // city skyline
            for (int k = 0; k < 9; ++k) {
                // Buildings start w / 9 apart, about 2.2u on the 20 unit canvas, but may be up to
                // 2.6u wide. A wide one is partly covered by its right neighbour, which makes the
                // skyline look dense.
                double bw = u * rnd(1.6, 2.6), bh = u * rnd(5, 11);
                building(cr, k * w / 9 + u * 0.1, h - u * 5, bw, bh,
                         mix(t.farHills, palette::white, rnd(0, 0.3)));
            }
            break;
        default:
            hillBand(cr, w, h, h - u * 10, u * 1.6, 3, theme * 1.3, t.farHills);
            break;
    }
    hillBand(cr, w, h, h - u * 7.5, u * 1.2, 2, theme * 0.7 + 1, t.hills);
    // Features on the near hills.
    for (int k = 0; k < 6; ++k) {
        // The three random values are taken before the switch, so themes that skip every other
        // feature still advance the generator evenly. Feet stand 5.8u to 6.6u above the bottom.
        // The ground drawn later rises to 5.75u at most, so it does not cover them.
        double x = w * (0.06 + k * 0.18) + rnd(-u, u);
        double base = h - u * 6.2 + rnd(-u * 0.4, u * 0.4);
        double s = u * rnd(1.6, 2.4);
        switch (theme) {
            case 0:
                tree(cr, x, base, s, palette::leaf, false);
                break;
            case 1:
                // Even k gives three palms. The desert uses odd k for its three cacti.
                if (k % 2 == 0) {
                    palm(cr, x, base, s * 1.2);
                }
                break;
            case 2:
                tree(cr, x, base, s, rgb(50, 120, 90), true);
                break;
            case 3:
                if (k % 2 == 1) {
                    roundedRectPath(cr, x - s * 0.12, base - s, s * 0.24, s, s * 0.12);
                    roundedRectPath(cr, x - s * 0.4, base - s * 0.7, s * 0.18, s * 0.35, s * 0.09);
                    roundedRectPath(cr, x + s * 0.22, base - s * 0.8, s * 0.18, s * 0.4, s * 0.09);
                    fillShaded(cr, t.accent, base - s, base, s * 0.04);
                }
                break;
            case 4:
                tree(cr, x, base, s * 0.8, palette::leaf, false);
                break;
            case 5:
                tree(cr, x, base, s, k % 2 ? rgb(230, 120, 40) : rgb(210, 70, 40), false);
                break;
        }
    }
    if (theme == 1) {
        // The sea behind the beach.
        cairo_rectangle(cr, 0, groundTop - u * 1.5, w, u * 1.6);
        fillShaded(cr, rgb(60, 170, 230), groundTop - u * 1.5, groundTop, 0);
        setColor(cr, palette::white, 0.7);
        cairo_set_line_width(cr, u * 0.1);
        // Wave marks are 1u long and start every 3u from 1u. On the 20 unit canvas that makes
        // seven, the last running from 19u to the right edge.
        for (int k = 0; u * (1 + 3 * k) < w; ++k) {
            const double x = u * (1 + 3 * k);
            cairo_move_to(cr, x, groundTop - u * 0.8);
            cairo_line_to(cr, x + u, groundTop - u * 0.8);
        }
        cairo_stroke(cr);
    }
    // Ground with a lighter path where the tower stands.
    hillBand(cr, w, h, groundTop, u * 0.25, 4, theme, t.ground);
    // A circle added under a squashed scale enters the path as an ellipse and keeps that shape
    // after the restore. Here it is 6.5u by 1.82u around a point 2.3u above the bottom, so it
    // spans about 0.5u to 4.1u.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - u * 2.3);
    cairo_scale(cr, 1.0, 0.28);
    circle(cr, 0, 0, u * 6.5);
    cairo_restore(cr);
    setColor(cr, lighter(t.ground, 0.3), 0.8);
    cairo_fill(cr);
    for (int k = 0; k < 40; ++k) {
        double x = rnd(0, w), y = rnd(groundTop + u * 0.6, h - u * 0.3);
        // Flecks within 5u of the middle are dropped to keep the path clear, so fewer than 40 may
        // appear. A dropped one takes no size from the generator, so changing this limit also
        // moves the flecks after it.
        if (std::abs(x - w / 2) < u * 5) {
            continue;
        }
        circle(cr, x, y, u * rnd(0.08, 0.16));
        setColor(cr, theme == 2 ? rgb(190, 210, 240) : (k % 3 ? darker(t.ground, 0.2) : t.accent));
        cairo_fill(cr);
    }
}

// drawLandscape paints no sky, so the area above the hills is left as the canvas was. drawPreview
// has to add a sky of its own.
void drawFirstBackground(const Canvas& c, int theme) {
    drawLandscape(c.cr, c.w, c.h, c.u, theme);
}

// Floating sky decoration that repeats up the sky column: soft clouds, flakes, leaves, gulls.
void drawParallax(const Canvas& c, int theme, int which) {
    cairo_t* cr = c.cr;
    double u = c.u;
    // The two factors give each of the twelve theme and layer pairs its own seed, from 4 to 42, so
    // the two layers of a theme do not repeat each other.
    std::minstd_rand gen(static_cast<unsigned>(theme * 7 + which * 3 + 1));
    auto rnd = [&](double a, double b) { return a + (b - a) * (gen() % 1000) / 1000.0; };
    for (int k = 0; k < 5; ++k) {
        double x = rnd(0, c.w), y = rnd(u * 2, c.h - u * 2), s = u * rnd(1.5, 3);
        // Four circles side by side, the odd ones raised by 0.3s. They are filled in one go after
        // the loop, so the see-through white does not build up where they overlap.
        for (int b = 0; b < 4; ++b) {
            circle(cr, x + (b - 1.5) * s * 0.6, y - (b % 2) * s * 0.3, s * 0.5);
        }
        setColor(cr, palette::white, 0.28);
        cairo_fill(cr);
    }
    int count = 26;
    for (int k = 0; k < count; ++k) {
        // Position and size are drawn for every item, even those a theme then skips. Gulls use
        // every third k, 9 of the 26.
        double x = rnd(0, c.w), y = rnd(0, c.h), s = u * rnd(0.2, 0.45);
        switch (theme) {
            case 2:  // snowflakes
                circle(cr, x, y, s * 0.5);
                setColor(cr, palette::white, 0.75);
                cairo_fill(cr);
                break;
            case 5:  // falling leaves
                cairo_save(cr);
                cairo_translate(cr, x, y);
                // Angles are in radians, so 0 to 6 is almost a full turn. The restore comes before
                // the fill, and the path keeps the turned, flattened shape.
                cairo_rotate(cr, rnd(0, 6));
                cairo_scale(cr, 1.0, 0.5);
                circle(cr, 0, 0, s);
                cairo_restore(cr);
                setColor(cr, k % 2 ? rgb(240, 140, 50) : rgb(220, 80, 40), 0.8);
                cairo_fill(cr);
                break;
            case 1:  // gulls
            case 0:
                if (k % 3 == 0) {
                    cairo_move_to(cr, x - s, y);
                    cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.4, x, y);
                    cairo_curve_to(cr, x + s * 0.2, y - s * 0.4, x + s * 0.5, y - s * 0.6, x + s,
                                   y);
                    setColor(cr, palette::outline, 0.35);
                    cairo_set_line_width(cr, u * 0.07);
                    cairo_stroke(cr);
                }
                break;
            default:  // small sparkles of light
                star(cr, x, y, s * 0.6, s * 0.18, 4);
                setColor(cr, palette::white, 0.45);
                cairo_fill(cr);
                break;
        }
    }
}

void drawPreview(const Canvas& c, int theme) {
    cairo_t* cr = c.cr;
    double u = c.u;
    cairo_save(cr);
    roundedRectPath(cr, u * 0.1, u * 0.1, c.w - u * 0.2, c.h - u * 0.2, u * 0.6);
    // The path is kept so that the same rounded rectangle can be filled with the sky. The clip
    // then holds the landscape and the sun inside the frame.
    cairo_clip_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 40 / 255.0, 196 / 255.0, 254 / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 203 / 255.0, 239 / 255.0, 251 / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The landscape at the preview's scale: the screen's width shown in the preview's width.
    double s = c.w / (kScreenW * u);
    cairo_save(cr);
    // The shift comes before the scaling, so it is in preview pixels. At 8 units wide s is 0.4 and
    // the landscape 12u high on a canvas of about 10.2u. Its top 1.8u falls outside, but even the
    // highest peaks reach just 16u * 0.4 = 6.4u.
    cairo_translate(cr, 0, c.h - kLandscapeH * u * s);
    cairo_scale(cr, s, s);
    // Sizes are passed unscaled because the scale set above already shrinks them. This gives the
    // preview the same scenery as the theme's full picture.
    drawLandscape(cr, kScreenW * u, kLandscapeH * u, u, theme);
    cairo_restore(cr);
    circle(cr, c.w * 0.8, c.h * 0.16, u * 0.8);
    setColor(cr, palette::yellow);
    cairo_fill(cr);
    // Dropping the clip lets the frame's line lie on both sides of its path. The white line is
    // 0.22u wide and the dark one over its middle 0.08u, which leaves 0.07u of white on either
    // side.
    cairo_restore(cr);
    roundedRectPath(cr, u * 0.1, u * 0.1, c.w - u * 0.2, c.h - u * 0.2, u * 0.6);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, u * 0.22);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, u * 0.08);
    cairo_stroke(cr);
}

void drawCloud(const Canvas& c, int which) {
    cairo_t* cr = c.cr;
    std::minstd_rand gen(static_cast<unsigned>(which * 13 + 2));
    auto rnd = [&](double a, double b) { return a + (b - a) * (gen() % 1000) / 1000.0; };
    // which also sets the size of the cloud: numbers 1 to 4 give five to eight puffs. The spacing
    // below divides by puffs - 1, so there must be at least two.
    int puffs = 4 + which;
    cairo_new_path(cr);
    double baseY = c.h * 0.72;
    roundedRectPath(cr, c.w * 0.1, baseY - c.h * 0.2, c.w * 0.8, c.h * 0.22, c.h * 0.11);
    for (int k = 0; k < puffs; ++k) {
        double x = c.w * (0.18 + 0.64 * k / (puffs - 1));
        // Puffs shrink towards the ends. With five, the middle one keeps its full radius and the
        // outer ones are scaled by 1 - 2/5 = 0.6.
        double r = c.h * rnd(0.18, 0.3) * (1.0 - std::abs(k - (puffs - 1) / 2.0) / puffs);
        circle(cr, x, baseY - r * 0.8, r + c.h * 0.06);
    }
    // The base and the puffs are one path under a single gradient, so no seams show between them.
    // The top fifth of the canvas is plain white, and the blue tint grows from there down.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(p, 0.2, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.82, 0.88, 0.96);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Auroras are drawn for screen blending: light on transparent, no dark outline.
void drawAurora(const Canvas& c, int which) {
    // which indexes the six colour pairs and must be 0 to 5, so the caller passes the file number
    // minus one.
    cairo_t* cr = c.cr;
    const Rgb colours[6][2] = {
        {rgb(60, 255, 160), rgb(40, 160, 255)},  {rgb(120, 255, 120), rgb(200, 90, 255)},
        {rgb(255, 100, 200), rgb(90, 140, 255)}, {rgb(60, 230, 255), rgb(80, 255, 140)},
        {rgb(255, 200, 80), rgb(255, 90, 160)},  {rgb(160, 120, 255), rgb(60, 255, 200)}};
    for (int ribbon = 0; ribbon < 3; ++ribbon) {
        double phase = which * 1.1 + ribbon * 2.0;
        // The ribbon is built from upright strips, each with its own gradient. They start every 3
        // pixels but are 3.5 wide, so they overlap and leave no dark lines. The step is in pixels,
        // so a larger canvas takes more strips.
        for (int k = 0; 3 * k < c.w; ++k) {
            const double x = 3.0 * k;
            double centre =
                c.h * (0.45 + 0.18 * std::sin(x / c.w * 2 * kPi + phase) + 0.06 * ribbon);
            double height = c.h * (0.25 + 0.1 * std::sin(x / c.w * 5 + phase));
            // Zero at both sides and 1 in the middle, so the ribbon fades out before the canvas
            // ends instead of being cut.
            double fadeX = std::sin(x / c.w * kPi);
            Rgb a = colours[which][0], b = colours[which][1];
            Rgb col = mix(a, b, 0.5 + 0.5 * std::sin(x / c.w * 3 + ribbon));
            cairo_pattern_t* p =
                cairo_pattern_create_linear(0, centre - height, 0, centre + height * 0.3);
            cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
            // The gradient covers 1.3 heights, so this brightest point is 1.04 heights down, just
            // below the centre line. Light fades slowly upwards and quickly downwards.
            cairo_pattern_add_color_stop_rgba(p, 0.8, col.r, col.g, col.b, 0.55 * fadeX);
            cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
            cairo_rectangle(cr, x, centre - height, 3.5, height * 1.3);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
}

// kind is the position in the planets list of addSkyPictures and must be 0 to 7. Kinds 5 and 7
// carry a ring of radius 0.46w. Kind 5 has a smaller disc, 0.26w instead of 0.4w, to leave a clear
// gap for its broad ring.
void drawPlanet(const Canvas& c, int kind) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * (kind == 5 ? 0.26 : 0.4);
    const Rgb base[8] = {rgb(215, 215, 225), rgb(190, 160, 140), rgb(245, 215, 150),
                         rgb(230, 110, 70),  rgb(230, 180, 130), rgb(240, 210, 150),
                         rgb(80, 120, 240),  rgb(130, 220, 230)};
    // Draws half of a tilted ellipse. With y downward, the angles from pi to 2 pi are the upper
    // half, which passes behind the planet, and 0 to pi the lower half in front. The line width is
    // set after the restore so that the flattening does not thin the band.
    auto ring = [&](bool back) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, kind == 7 ? 1.3 : -0.3);
        cairo_scale(cr, 1.0, 0.28);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, c.w * 0.46, back ? kPi : 0, back ? 2 * kPi : kPi);
        cairo_restore(cr);
        setColor(cr, kind == 7 ? rgb(200, 250, 255) : rgb(240, 220, 170), 0.9);
        cairo_set_line_width(cr, c.w * (kind == 7 ? 0.015 : 0.05));
        cairo_stroke(cr);
    };
    if (kind == 5 || kind == 7) {
        ring(true);
    }
    circle(cr, cx, cy, r);
    // The gradient starts from a small circle shifted up and to the left, which lights the ball
    // from that side. It lies wholly inside the disc: its far edge is about 0.67r from the centre.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
    Rgb a = lighter(base[kind], 0.3), b = darker(base[kind], 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // The fill above emptied the path, so the disc is added again as a clip. It trims the spots
    // and bands that would stick out over the edge.
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    std::minstd_rand gen(static_cast<unsigned>(kind + 40));
    auto rnd = [&](double lo, double hi) { return lo + (hi - lo) * (gen() % 1000) / 1000.0; };
    if (kind == 0 || kind == 1 || kind == 3) {
        for (int k = 0; k < 9; ++k) {
            circle(cr, cx + rnd(-r, r) * 0.8, cy + rnd(-r, r) * 0.8, r * rnd(0.06, 0.16));
            setColor(cr, darker(base[kind], 0.2), 0.6);
            cairo_fill(cr);
        }
    } else {
        for (int k = 0; k < 7; ++k) {
            // Spreads seven bands evenly over the disc's height, the first starting r / 7 below
            // the top. They are drawn as wide as the disc, and the clip shapes their ends.
            double y = cy - r + (k + 0.5) * 2 * r / 7;
            cairo_rectangle(cr, cx - r, y, 2 * r, r * rnd(0.08, 0.18));
            setColor(cr, k % 2 ? lighter(base[kind], 0.25) : darker(base[kind], 0.15), 0.55);
            cairo_fill(cr);
        }
        if (kind == 4) {
            cairo_save(cr);
            cairo_translate(cr, cx + r * 0.3, cy + r * 0.3);
            cairo_scale(cr, 1.0, 0.6);
            circle(cr, 0, 0, r * 0.18);
            cairo_restore(cr);
            setColor(cr, rgb(200, 90, 60));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // The front half comes after the clip is gone, because the ring reaches beyond the disc, and
    // after the disc so that it lies across it.
    if (kind == 5 || kind == 7) {
        ring(false);
    }
}

void drawGalaxy(const Canvas& c, int which) {
    cairo_t* cr = c.cr;
    const Rgb tint[4] = {rgb(190, 130, 255), rgb(110, 180, 255), rgb(255, 130, 200),
                         rgb(255, 210, 120)};
    double cx = c.w / 2, cy = c.h / 2;
    // The glow is fully transparent at 0.5w, and a radial gradient in Cairo adds no colour outside
    // its last circle by default, so painting the whole canvas leaves the corners clear.
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.w * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.15, tint[which].r, tint[which].g, tint[which].b, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, tint[which].r, tint[which].g, tint[which].b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    std::minstd_rand gen(static_cast<unsigned>(which + 90));
    auto rnd = [&](double lo, double hi) { return lo + (hi - lo) * (gen() % 1000) / 1000.0; };
    // Even numbers get two arms and odd ones three.
    int arms = 2 + which % 2;
    for (int arm = 0; arm < arms; ++arm) {
        for (int k = 0; k < 220; ++k) {
            double t = k / 220.0;
            // Arms start at equal angles and wind 1.6 turns while the radius grows evenly to
            // 0.46w. Scatter adds up to 0.03w and a dot at most 0.009w, so even the outermost dots
            // stay within the canvas half-width of 0.5w.
            double a = arm * 2 * kPi / arms + t * 3.2 * kPi;
            double rr = c.w * 0.46 * t;
            double x = cx + rr * std::cos(a) + rnd(-1, 1) * c.w * 0.03;
            double y = cy + rr * std::sin(a) * 0.8 + rnd(-1, 1) * c.w * 0.03;
            circle(cr, x, y, c.w * rnd(0.003, 0.009));
            Rgb col = mix(palette::white, tint[which], t);
            setColor(cr, col, 0.9 * (1 - t * 0.7));
            cairo_fill(cr);
        }
    }
}

void drawStars(const Canvas& c, int which, bool twinkle) {
    cairo_t* cr = c.cr;
    // The offset of 7 gives the twinkling layer its own seed, so its stars do not fall on those of
    // the still layer with the same number.
    std::minstd_rand gen(static_cast<unsigned>(which * 101 + (twinkle ? 7 : 0)));
    // Steps of a ten-thousandth rather than a thousandth place the stars more finely on these
    // screen-sized layers.
    auto rnd = [&](double lo, double hi) { return lo + (hi - lo) * (gen() % 10000) / 10000.0; };
    int count = twinkle ? 40 : 320;
    for (int k = 0; k < count; ++k) {
        double x = rnd(0, c.w), y = rnd(0, c.h);
        if (twinkle) {
            double s = c.u * rnd(0.25, 0.6);
            star(cr, x, y, s, s * 0.18, 4);
            setColor(cr, palette::white, 0.95);
            cairo_fill(cr);
            circle(cr, x, y, s * 0.3);
            setColor(cr, rgb(200, 230, 255), 0.5);
            cairo_fill(cr);
        } else {
            circle(cr, x, y, c.u * rnd(0.03, 0.09));
            // The test for 5 comes first, so k = 35 is warm rather than blue. Of the 320 stars 64
            // are warm, 36 blue and the other 220 white.
            Rgb col = k % 5 == 0 ? rgb(255, 230, 180)
                                 : (k % 7 == 0 ? rgb(180, 210, 255) : palette::white);
            setColor(cr, col, rnd(0.5, 1.0));
            cairo_fill(cr);
        }
    }
}

void drawBalloon(const Canvas& c, int which) {
    cairo_t* cr = c.cr;
    // cy is derived from r so that the balloon's top sits 0.1u below the canvas edge. Any which
    // other than 1 gives the purple and teal pair.
    double u = c.u, cx = c.w / 2, r = c.w * 0.42, cy = r + u * 0.1;
    Rgb a = which == 1 ? palette::red : palette::purple,
        b = which == 1 ? palette::yellow : palette::teal;
    // The ropes are drawn before the envelope and run up behind it, so their upper ends are
    // hidden.
    cairo_move_to(cr, cx - c.w * 0.12, c.h * 0.78);
    cairo_line_to(cr, cx - c.w * 0.1, cy + r * 0.8);
    cairo_move_to(cr, cx + c.w * 0.12, c.h * 0.78);
    cairo_line_to(cr, cx + c.w * 0.1, cy + r * 0.8);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, u * 0.06);
    cairo_stroke(cr);
    // The outline is needed for the fill, the clip and the final stroke. Clipping empties the
    // path, so the shape is rebuilt by a call each time.
    auto envelope = [&]() {
        cairo_move_to(cr, cx, cy + r * 1.25);
        cairo_curve_to(cr, cx - r * 1.4, cy + r * 0.3, cx - r * 1.1, cy - r * 1.05, cx, cy - r);
        cairo_curve_to(cr, cx + r * 1.1, cy - r * 1.05, cx + r * 1.4, cy + r * 0.3, cx,
                       cy + r * 1.25);
        cairo_close_path(cr);
    };
    envelope();
    fillShaded(cr, a, cy - r, cy + r, 0);
    // Two bands of the second colour, then the outline over them.
    cairo_save(cr);
    envelope();
    cairo_clip(cr);
    for (int k = -1; k <= 1; k += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + k * r * 0.5, cy);
        // A circle squeezed to 0.22 of its width gives a tall band 0.286r to either side of its
        // middle. It is taller than the envelope, and the clip cuts it to the curved outline.
        cairo_scale(cr, 0.22, 1.0);
        circle(cr, 0, 0, r * 1.3);
        cairo_restore(cr);
        setColor(cr, b);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    envelope();
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, u * 0.08);
    cairo_stroke(cr);
    box(cr, cx - c.w * 0.14, c.h * 0.78, c.w * 0.28, c.h * 0.18, u * 0.08, palette::brown,
        u * 0.06);
}

void drawAircraft(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.07;
    // Tail, wing behind, body, wing in front, propeller: a small plane facing right.
    cairo_move_to(cr, u * 0.4, c.h * 0.2);
    cairo_line_to(cr, u * 1.1, c.h * 0.2);
    cairo_line_to(cr, u * 1.6, c.h * 0.5);
    cairo_line_to(cr, u * 0.5, c.h * 0.55);
    cairo_close_path(cr);
    fillShaded(cr, palette::red, c.h * 0.2, c.h * 0.55, lw);
    // The body ends 0.5u from the right edge and the propeller starts 0.55u from it, so the two
    // overlap slightly. Both are measured from the right edge and stay joined if the picture gets
    // wider.
    roundedRectPath(cr, u * 0.4, c.h * 0.42, c.w - u * 0.9, c.h * 0.32, c.h * 0.16);
    fillShaded(cr, palette::white, c.h * 0.42, c.h * 0.74, lw);
    roundedRectPath(cr, u * 0.4, c.h * 0.55, c.w - u * 1.2, c.h * 0.07, c.h * 0.03);
    setColor(cr, palette::red);
    cairo_fill(cr);
    roundedRectPath(cr, c.w * 0.62, c.h * 0.44, u * 0.7, c.h * 0.12, c.h * 0.05);
    setColor(cr, palette::sky);
    cairo_fill(cr);
    cairo_move_to(cr, c.w * 0.38, c.h * 0.6);
    cairo_line_to(cr, c.w * 0.6, c.h * 0.6);
    cairo_line_to(cr, c.w * 0.5, c.h * 0.92);
    cairo_line_to(cr, c.w * 0.36, c.h * 0.92);
    cairo_close_path(cr);
    fillShaded(cr, palette::blue, c.h * 0.6, c.h * 0.92, lw);
    roundedRectPath(cr, c.w - u * 0.55, c.h * 0.2, u * 0.18, c.h * 0.76, u * 0.08);
    fillShaded(cr, palette::grey, c.h * 0.2, c.h * 0.96, lw * 0.7);
}

void drawAstronaut(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.07, cx = c.w / 2;
    roundedRectPath(cr, cx - u * 0.9, c.h * 0.4, u * 1.8, c.h * 0.4, u * 0.5);
    fillShaded(cr, palette::white, c.h * 0.4, c.h * 0.8, lw);
    // s mirrors one arm and one leg to either side of the middle. They come after the torso and
    // cover its edge, and the helmet then covers the tops of the arms.
    for (int s = -1; s <= 1; s += 2) {
        roundedRectPath(cr, cx + s * u * 1.05 - u * 0.3, c.h * 0.42, u * 0.6, c.h * 0.32, u * 0.3);
        fillShaded(cr, palette::white, c.h * 0.42, c.h * 0.74, lw);
        roundedRectPath(cr, cx + s * u * 0.45 - u * 0.3, c.h * 0.72, u * 0.6, c.h * 0.25, u * 0.25);
        fillShaded(cr, palette::white, c.h * 0.72, c.h * 0.97, lw);
    }
    circle(cr, cx, c.h * 0.28, u * 1.05);
    fillShaded(cr, palette::white, c.h * 0.28 - u, c.h * 0.28 + u, lw);
    roundedRectPath(cr, cx - u * 0.7, c.h * 0.2, u * 1.4, u * 0.8, u * 0.35);
    fillShaded(cr, rgb(90, 120, 200), c.h * 0.2, c.h * 0.2 + u * 0.8, lw * 0.7);
    circle(cr, cx - u * 0.3, c.h * 0.24, u * 0.12);
    setColor(cr, palette::white, 0.8);
    cairo_fill(cr);
    roundedRectPath(cr, cx - u * 0.35, c.h * 0.5, u * 0.7, u * 0.45, u * 0.08);
    fillShaded(cr, palette::orange, c.h * 0.5, c.h * 0.5 + u * 0.45, lw * 0.6);
}

void drawSpaceship(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.08, cy = c.h / 2;
    // Flame at the back, fins, body, window: a rocket flying to the right.
    cairo_move_to(cr, u * 1.1, cy - u * 0.45);
    cairo_curve_to(cr, u * 0.5, cy - u * 0.4, u * 0.1, cy, u * 0.05, cy);
    cairo_curve_to(cr, u * 0.1, cy, u * 0.5, cy + u * 0.4, u * 1.1, cy + u * 0.45);
    cairo_close_path(cr);
    fillShaded(cr, palette::orange, cy - u * 0.45, cy + u * 0.45, 0);
    // s mirrors the fin above and below the axis. The fins start inside the body, whose
    // half-height is 0.6u, so the body drawn next hides their roots.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, u * 1.3, cy + s * u * 0.4);
        cairo_line_to(cr, u * 0.9, cy + s * u * 1.3);
        cairo_line_to(cr, u * 2.0, cy + s * u * 0.5);
        cairo_close_path(cr);
        fillShaded(cr, palette::red, cy - u, cy + u, lw);
    }
    cairo_move_to(cr, u * 1.1, cy - u * 0.6);
    cairo_line_to(cr, c.w - u * 1.2, cy - u * 0.6);
    cairo_curve_to(cr, c.w - u * 0.6, cy - u * 0.5, c.w - u * 0.15, cy - u * 0.1, c.w - u * 0.1,
                   cy);
    cairo_curve_to(cr, c.w - u * 0.15, cy + u * 0.1, c.w - u * 0.6, cy + u * 0.5, c.w - u * 1.2,
                   cy + u * 0.6);
    cairo_line_to(cr, u * 1.1, cy + u * 0.6);
    cairo_close_path(cr);
    fillShaded(cr, palette::white, cy - u * 0.6, cy + u * 0.6, lw);
    circle(cr, c.w - u * 1.6, cy, u * 0.32);
    fillShaded(cr, palette::sky, cy - u * 0.32, cy + u * 0.32, lw);
    roundedRectPath(cr, u * 1.6, cy - u * 0.12, u * 1.2, u * 0.24, u * 0.1);
    setColor(cr, palette::red);
    cairo_fill(cr);
}

void drawUfo(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.08, cx = c.w / 2, cy = c.h * 0.55;
    cairo_save(cr);
    cairo_translate(cr, cx, cy - u * 0.4);
    cairo_scale(cr, 1.0, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, u * 1.1, kPi, 2 * kPi);
    cairo_restore(cr);
    // Closing the half circle adds the flat bottom of the dome. Doing it after the restore is fine
    // because the path is already in place, and the stroke then has an even width.
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - u * 1.4, 0, cy);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 1, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.85, 0.7, 0.9);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.3);
    // The saucer is about 0.63u tall on each side of cy, and still 0.54u where the dome ends,
    // while the dome's bottom lies 0.4u above cy. So it hides the dome's lower edge.
    circle(cr, 0, 0, c.w * 0.47);
    cairo_restore(cr);
    fillShaded(cr, palette::grey, cy - c.w * 0.14, cy + c.w * 0.14, lw);
    for (int k = -2; k <= 2; ++k) {
        circle(cr, cx + k * c.w * 0.17, cy + u * 0.05, u * 0.16);
        // In C++ -1 % 2 is -1, which counts as true, so both odd lamps are yellow and the row is
        // symmetrical: pink, yellow, pink, yellow, pink.
        setColor(cr, k % 2 ? palette::yellow : palette::pink);
        cairo_fill(cr);
    }
}

// Bird b (colours) with its wing at frame f: up, level, down, level.
void drawBird(const Canvas& c, int b, int f) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.06;
    const Rgb body[4] = {palette::blue, palette::red, palette::yellow, rgb(245, 245, 250)};
    double cx = c.w * 0.45, cy = c.h * 0.58;
    // Negative values lift the wing, as y grows downward. Frames 1 and 3 are equal, so the four
    // frames loop without a jump. The tip sits at cy + 1.2u times the value, from 0.66u above to
    // 0.48u below, which fits the 1.5 unit height.
    const double wingY[4] = {-0.55, -0.05, 0.4, -0.05};
    auto wing = [&]() {
        cairo_move_to(cr, cx - u * 0.1, cy - u * 0.05);
        cairo_curve_to(cr, cx - u * 0.3, cy + wingY[f] * u * 0.6, cx - u * 0.7,
                       cy + wingY[f] * u * 1.2, cx - u * 0.8, cy + wingY[f] * u * 1.2);
        cairo_curve_to(cr, cx - u * 0.4, cy + wingY[f] * u * 0.4 + u * 0.2, cx, cy + u * 0.15,
                       cx + u * 0.2, cy + u * 0.05);
        cairo_close_path(cr);
        fillShaded(cr, darker(body[b], 0.15), cy - u * 0.7, cy + u * 0.6, lw);
    };
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.62);
    circle(cr, 0, 0, u * 0.55);
    cairo_restore(cr);
    fillShaded(cr, body[b], cy - u * 0.35, cy + u * 0.35, lw);
    cairo_move_to(cr, cx - u * 0.5, cy - u * 0.05);
    cairo_line_to(cr, cx - u * 0.9, cy - u * 0.25);
    cairo_line_to(cr, cx - u * 0.85, cy + u * 0.1);
    cairo_close_path(cr);
    fillShaded(cr, darker(body[b], 0.2), cy - u * 0.25, cy + u * 0.1, lw);
    circle(cr, cx + u * 0.5, cy - u * 0.22, u * 0.26);
    fillShaded(cr, body[b], cy - u * 0.48, cy + u * 0.04, lw);
    cairo_move_to(cr, cx + u * 0.72, cy - u * 0.28);
    cairo_line_to(cr, cx + u * 0.98, cy - u * 0.18);
    cairo_line_to(cr, cx + u * 0.72, cy - u * 0.1);
    cairo_close_path(cr);
    fillShaded(cr, palette::orange, cy - u * 0.3, cy - u * 0.1, lw * 0.6);
    circle(cr, cx + u * 0.56, cy - u * 0.27, u * 0.06);
    setColor(cr, palette::outline);
    cairo_fill(cr);
    // The wing is drawn last so that it lies in front of the body in every frame.
    wing();
}

}  // namespace

// File numbers start at 1 except for the bird frames, which start at 0. Functions that index a
// table get the number minus one, while clouds, balloons, stars and parallax layers take it as it
// is, for seeds, counts or choices.
void addSkyPictures(Manifest& m) {
    for (int t = 0; t < 6; ++t) {
        std::string f = "theme_" + std::to_string(t + 1) + "/";
        m.add("sky", f + "first_bg.png", kScreenW, kLandscapeH,
              [t](const Canvas& c) { drawFirstBackground(c, t); });
        m.add("sky", f + "preview.png", 8.0, 8.0 * 1.2727272727272727,
              [t](const Canvas& c) { drawPreview(c, t); });
        for (int p = 1; p <= 2; ++p) {
            // The parallax and star layers cover a whole screen and pass their own scale, where
            // the other pictures leave it to add's default.
            m.add(
                "sky", f + "parallax_" + std::to_string(p) + ".png", kScreenW, kScreenH,
                [t, p](const Canvas& c) { drawParallax(c, t, p); }, kSparseLayerPixelsPerUnit);
        }
    }
    for (int i = 1; i <= 2; ++i) {
        m.add("sky", "deco/air_balloon_" + std::to_string(i) + ".png", 3.0, 4.0,
              [i](const Canvas& c) { drawBalloon(c, i); });
    }
    m.add("sky", "deco/aircraft_1.png", 5.0, 2.5, drawAircraft);
    m.add("sky", "deco/astronaut_1.png", 3.0, 3.5, drawAstronaut);
    for (int i = 1; i <= 6; ++i) {
        m.add("sky", "deco/aurora_" + std::to_string(i) + ".png", 14.0, 10.0,
              [i](const Canvas& c) { drawAurora(c, i - 1); });
    }
    for (int i = 1; i <= 4; ++i) {
        m.add("sky", "deco/cloud_" + std::to_string(i) + ".png", 9.0, 4.0,
              [i](const Canvas& c) { drawCloud(c, i); });
    }
    m.add("sky", "deco/spaceship_1.png", 4.5, 3.0, drawSpaceship);
    m.add("sky", "deco/ufo_1.png", 4.5, 3.0, drawUfo);
    for (int i = 1; i <= 4; ++i) {
        m.add(
            "sky", "deco/stars_bg_" + std::to_string(i) + ".png", kScreenW, kScreenH,
            [i](const Canvas& c) { drawStars(c, i, false); }, kSparseLayerPixelsPerUnit);
        m.add(
            "sky", "deco/stars_twinkle_" + std::to_string(i) + ".png", kScreenW, kScreenH,
            [i](const Canvas& c) { drawStars(c, i, true); }, kSparseLayerPixelsPerUnit);
        m.add("sky", "deco/galaxy_" + std::to_string(i) + ".png", 10.0, 10.0,
              [i](const Canvas& c) { drawGalaxy(c, i - 1); });
    }
    // The order has to match the colours and the kind tests in drawPlanet: entries 5 and 7 get
    // rings, 4 gets the spot, and 0, 1 and 3 get craters. The strings also become file names.
    const char* planets[8] = {"the_moon", "mecury", "venus",   "mars",
                              "jupiter",  "saturn", "neptune", "uranus"};
    for (int i = 0; i < 8; ++i) {
        m.add("sky", std::string("deco/ss_") + planets[i] + ".png", 16.0, 16.0,
              [i](const Canvas& c) { drawPlanet(c, i); });
    }
    for (int b = 1; b <= 4; ++b) {
        for (int f = 0; f < 4; ++f) {
            m.add("sky", "birds/frame_" + std::to_string(b) + "_" + std::to_string(f) + ".png", 2.0,
                  1.5, [b, f](const Canvas& c) { drawBird(c, b - 1, f); });
        }
    }
}

}  // namespace assetgen
