// The eleven towers: a storey for each width, the foundation, the menu icon and the isometric
// building of the city. Each tower has its own colours, windows and ornament, after its name.
#include "manifest.h"

#include <cmath>

namespace assetgen {

namespace {

// windowPath() and window() depend on this choice: the first builds the outline, the second leaves
// out the upright bar for Round. A new shape needs its own case in windowPath(), because the
// switch has no default and would leave an empty path.
enum class WindowShape { Square, Arch, Round, Tall, Twin };
// Each value needs a case in ornament(), whose switch has no default. None also draws something: a
// plain strip in a darker wall colour.
enum class Ornament { None, Candy, Flame, Moon, Shield, Wing, Sun, Column, Wheat, Feather, Wave };

// The kStyles rows fill these fields by position, so a field that is moved or inserted here must
// be moved in every row too. Four neighbouring colours share one type, and the compiler would not
// notice two that were swapped.
struct TowerStyle {
    Rgb wall, trim, accent, glass;
    WindowShape window;
    Ornament ornament;
    bool snowCap;
};

// The row number is the tower's identity: addTowerPictures() pairs row t with folders[t] and hands
// t to drawIso() as the height step. Reordering the rows would put the wrong look into a folder.
const TowerStyle kStyles[11] = {
    // Basic: warm brick with blue windows.
    {rgb(232, 122, 84), rgb(250, 226, 190), rgb(190, 80, 60), rgb(120, 200, 250),
     WindowShape::Square, Ornament::None, false},
    // Santa: red walls, green trim, candy canes and snow on every ledge.
    {rgb(220, 60, 60), rgb(60, 160, 90), rgb(255, 255, 255), rgb(255, 220, 120), WindowShape::Arch,
     Ornament::Candy, true},
    // Hestia: the hearth, terracotta and glowing lanterns.
    {rgb(230, 150, 90), rgb(140, 70, 50), rgb(255, 190, 40), rgb(255, 200, 110), WindowShape::Arch,
     Ornament::Flame, false},
    // Artemis: forest green and silver moons.
    {rgb(70, 150, 100), rgb(210, 220, 230), rgb(240, 240, 255), rgb(170, 220, 255),
     WindowShape::Tall, Ornament::Moon, false},
    // Ares: iron-grey walls, crimson trim and bronze shields.
    {rgb(120, 122, 140), rgb(170, 40, 50), rgb(230, 170, 80), rgb(255, 170, 100), WindowShape::Tall,
     Ornament::Shield, false},
    // Hermes: sky blue and white with golden wings.
    {rgb(110, 190, 240), rgb(255, 255, 255), rgb(255, 200, 60), rgb(220, 245, 255),
     WindowShape::Twin, Ornament::Wing, false},
    // Apollo: golden walls and suns.
    {rgb(250, 200, 70), rgb(230, 120, 40), rgb(255, 240, 150), rgb(140, 210, 255),
     WindowShape::Arch, Ornament::Sun, false},
    // Athena: white marble columns and olive trim.
    {rgb(235, 235, 240), rgb(120, 150, 80), rgb(90, 120, 200), rgb(120, 180, 240),
     WindowShape::Arch, Ornament::Column, false},
    // Demeter: timber and wheat.
    {rgb(210, 160, 100), rgb(110, 170, 70), rgb(250, 210, 80), rgb(255, 230, 150),
     WindowShape::Square, Ornament::Wheat, false},
    // Hera: royal purple with peacock feathers.
    {rgb(140, 80, 190), rgb(250, 200, 70), rgb(40, 180, 170), rgb(200, 180, 255), WindowShape::Arch,
     Ornament::Feather, false},
    // Poseidon: sea teal, portholes and waves.
    {rgb(40, 160, 180), rgb(230, 250, 255), rgb(30, 100, 170), rgb(180, 240, 255),
     WindowShape::Round, Ornament::Wave, false},
};

// Only adds to the current path and paints nothing, so the caller can fill, stroke or clip the
// same outline. The caller must start with an empty path. (cx, cy) is the centre; w and h are
// nominal, as some shapes depart from them.
void windowPath(cairo_t* cr, WindowShape shape, double cx, double cy, double w, double h) {
    switch (shape) {
        case WindowShape::Square:
            roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, w * 0.12);
            break;
        case WindowShape::Tall:
            // Narrower but taller than asked: with w = 1.05u and h = 1.55u the window becomes
            // about 0.8u by 1.7u.
            roundedRectPath(cr, cx - w * 0.38, cy - h * 0.55, w * 0.76, h * 1.1, w * 0.1);
            break;
        case WindowShape::Arch:
            // Without a new sub-path, cairo_arc would draw a line from any current point to the
            // start of the arc. With y pointing down, the angles from pi to 2 pi pass over the
            // top, from the left side to the right. The centre lies w / 2 below the top edge, so
            // the crown just touches cy - h / 2.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy - h / 2 + w / 2, w / 2, kPi, 2 * kPi);
            cairo_line_to(cr, cx + w / 2, cy + h / 2);
            cairo_line_to(cr, cx - w / 2, cy + h / 2);
            cairo_close_path(cr);
            break;
        case WindowShape::Round:
            circle(cr, cx, cy, std::min(w, h) * 0.55);
            break;
        case WindowShape::Twin:
            // Two arches of radius 0.23w, centred 0.27w either side of the middle. They reach from
            // 0.04w to 0.5w on each side, which fills the nominal width and leaves a pier of 0.08w
            // between them.
            for (int side = -1; side <= 1; side += 2) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + side * w * 0.27, cy - h / 2 + w * 0.23, w * 0.23, kPi, 2 * kPi);
                cairo_line_to(cr, cx + side * w * 0.27 + w * 0.23, cy + h / 2);
                cairo_line_to(cr, cx + side * w * 0.27 - w * 0.23, cy + h / 2);
                cairo_close_path(cr);
            }
            break;
    }
}

void window(cairo_t* cr, const TowerStyle& s, double cx, double cy, double w, double h, double u) {
    // Frame, then the glass with a light diagonal reflection and the bars.
    windowPath(cr, s.window, cx, cy, w + u * 0.24, h + u * 0.24);
    setColor(cr, s.trim);
    // Preserving the path lets the stroke follow the same outline. The stroke then empties the
    // path, so the smaller glass outline below starts afresh.
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.7);
    cairo_set_line_width(cr, u * 0.06);
    cairo_stroke(cr);
    windowPath(cr, s.window, cx, cy, w, h);
    // Pattern coordinates are absolute, not relative to the shape, so the gradient must be built
    // again for each window position.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    Rgb a = lighter(s.glass, 0.3), b = darker(s.glass, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern it was given as source, so this only
    // gives up the local one. Leaving it out would leak a pattern for every window.
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // The clip takes over the glass outline kept by the fill above. Reflection and bars can then
    // be drawn larger than the window and are cut to its shape. A clip can only shrink, so the
    // restore below is what lifts it.
    cairo_clip(cr);
    cairo_move_to(cr, cx - w * 0.6, cy + h * 0.1);
    cairo_line_to(cr, cx + w * 0.1, cy - h * 0.6);
    cairo_line_to(cr, cx + w * 0.35, cy - h * 0.6);
    cairo_line_to(cr, cx - w * 0.6, cy + h * 0.35);
    cairo_close_path(cr);
    setColor(cr, palette::white, 0.45);
    cairo_fill(cr);
    setColor(cr, darker(s.trim, 0.1), 0.9);
    cairo_set_line_width(cr, u * 0.09);
    // Round panes get only the crossbar. For Twin the upright falls on the pier between the
    // arches, where the clip hides nearly all of it.
    if (s.window != WindowShape::Round) {
        cairo_move_to(cr, cx, cy - h);
        cairo_line_to(cr, cx, cy + h);
    }
    cairo_move_to(cr, cx - w, cy + h * 0.05);
    cairo_line_to(cr, cx + w, cy + h * 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Sill.
    roundedRectPath(cr, cx - w * 0.62, cy + h / 2 + u * 0.08, w * 1.24, u * 0.18, u * 0.05);
    // The sill starts 0.08u below the nominal glass while the frame reaches at least 0.12u below
    // it, so the sill has to be painted after the frame to cover its lower edge.
    setColor(cr, lighter(s.trim, 0.2));
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.6);
    cairo_set_line_width(cr, u * 0.04);
    cairo_stroke(cr);
}

// Paints one ornament centred on (cx, cy). Every measure, line widths included, is a fraction of
// size, so the same code serves storeys, the foundation and roof tips. Some shapes are larger than
// size: Column is 1.2 times as tall.
void ornament(cairo_t* cr, const TowerStyle& s, double cx, double cy, double size) {
    double lw = size * 0.08;
    switch (s.ornament) {
        case Ornament::None:
            roundedRectPath(cr, cx - size * 0.12, cy - size * 0.5, size * 0.24, size, size * 0.1);
            setColor(cr, darker(s.wall, 0.15));
            cairo_fill(cr);
            break;
        case Ornament::Candy: {
            cairo_move_to(cr, cx + size * 0.05, cy + size * 0.5);
            cairo_line_to(cr, cx + size * 0.05, cy - size * 0.2);
            // Running from 0 to pi with falling angles takes the arc over the top. Its right end
            // is at cx - 0.1 + 0.15 = cx + 0.05 of the size, exactly where the shaft stops, so the
            // cane has no kink.
            cairo_arc_negative(cr, cx - size * 0.1, cy - size * 0.2, size * 0.15, 0, kPi);
            setColor(cr, palette::outline, 0.7);
            cairo_set_line_width(cr, size * 0.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // One path is stroked three times: wide for the outline, narrower in white, then
            // dashed in red. The outline shows as a rim of (0.2 - 0.13) / 2 = 0.035 of the size on
            // each side.
            cairo_stroke_preserve(cr);
            setColor(cr, palette::white);
            cairo_set_line_width(cr, size * 0.13);
            cairo_stroke_preserve(cr);
            double dashes[] = {size * 0.1, size * 0.1};
            cairo_set_dash(cr, dashes, 2, 0);
            setColor(cr, palette::red);
            cairo_stroke(cr);
            // The dash pattern belongs to the context and would otherwise carry over into later
            // strokes.
            cairo_set_dash(cr, nullptr, 0, 0);
            break;
        }
        case Ornament::Flame:
            roundedRectPath(cr, cx - size * 0.18, cy - size * 0.1, size * 0.36, size * 0.5,
                            size * 0.08);
            fillShaded(cr, s.trim, cy - size * 0.1, cy + size * 0.4, lw);
            // The flame is painted after its holder and ends 0.2 of the size below the holder's
            // top, so it seems to rise out of it.
            cairo_move_to(cr, cx, cy - size * 0.5);
            cairo_curve_to(cr, cx + size * 0.25, cy - size * 0.2, cx + size * 0.15, cy + size * 0.1,
                           cx, cy + size * 0.1);
            cairo_curve_to(cr, cx - size * 0.15, cy + size * 0.1, cx - size * 0.25, cy - size * 0.2,
                           cx, cy - size * 0.5);
            fillShaded(cr, s.accent, cy - size * 0.5, cy + size * 0.1, lw * 0.7);
            break;
        case Ornament::Moon:
            circle(cr, cx, cy, size * 0.3);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx + size * 0.14, cy - size * 0.06, size * 0.26, 2 * kPi, 0);
            // Under the even-odd rule the area shared by both circles stays unpainted, and the
            // wall shows through it.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr, s.accent);
            cairo_fill_preserve(cr);
            // The fill rule is context state as well, so it goes back to winding before other
            // shapes are filled.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            setColor(cr, palette::outline, 0.5);
            cairo_set_line_width(cr, lw * 0.5);
            cairo_stroke(cr);
            break;
        case Ornament::Shield:
            cairo_move_to(cr, cx - size * 0.3, cy - size * 0.35);
            cairo_line_to(cr, cx + size * 0.3, cy - size * 0.35);
            cairo_curve_to(cr, cx + size * 0.3, cy + size * 0.1, cx + size * 0.1, cy + size * 0.3,
                           cx, cy + size * 0.45);
            cairo_curve_to(cr, cx - size * 0.1, cy + size * 0.3, cx - size * 0.3, cy + size * 0.1,
                           cx - size * 0.3, cy - size * 0.35);
            cairo_close_path(cr);
            fillShaded(cr, s.accent, cy - size * 0.35, cy + size * 0.45, lw);
            cairo_move_to(cr, cx, cy - size * 0.3);
            cairo_line_to(cr, cx, cy + size * 0.35);
            setColor(cr, darker(s.accent, 0.3));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            break;
        case Ornament::Wing:
            // The sign of side mirrors one wing into the other; both start and end at the centre
            // point.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx, cy);
                cairo_curve_to(cr, cx + side * size * 0.2, cy - size * 0.35,
                               cx + side * size * 0.45, cy - size * 0.35, cx + side * size * 0.5,
                               cy - size * 0.3);
                cairo_curve_to(cr, cx + side * size * 0.4, cy, cx + side * size * 0.2,
                               cy + size * 0.15, cx, cy);
                fillShaded(cr, s.accent, cy - size * 0.35, cy + size * 0.15, lw * 0.7);
            }
            break;
        case Ornament::Sun:
            star(cr, cx, cy, size * 0.42, size * 0.28, 10);
            fillShaded(cr, s.trim, cy - size * 0.4, cy + size * 0.4, lw * 0.6);
            circle(cr, cx, cy, size * 0.22);
            fillShaded(cr, s.accent, cy - size * 0.22, cy + size * 0.22, lw * 0.6);
            break;
        case Ornament::Column:
            roundedRectPath(cr, cx - size * 0.16, cy - size * 0.6, size * 0.32, size * 1.2,
                            size * 0.04);
            fillShaded(cr, palette::white, cy - size * 0.6, cy + size * 0.6, lw * 0.6);
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, cx + k * size * 0.08, cy - size * 0.5);
                cairo_line_to(cr, cx + k * size * 0.08, cy + size * 0.5);
            }
            setColor(cr, rgb(190, 190, 200));
            cairo_set_line_width(cr, lw * 0.5);
            cairo_stroke(cr);
            break;
        case Ornament::Wheat:
            cairo_move_to(cr, cx, cy + size * 0.5);
            cairo_line_to(cr, cx, cy - size * 0.45);
            setColor(cr, darker(s.accent, 0.3));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            // Four rows of grains, 0.17 of the size apart, run from 0.35 above the centre to 0.16
            // below it. The sign of side mirrors both place and tilt.
            for (int k = 0; k < 4; ++k) {
                for (int side = -1; side <= 1; side += 2) {
                    cairo_save(cr);
                    cairo_translate(cr, cx + side * size * 0.09,
                                    cy - size * 0.35 + k * size * 0.17);
                    cairo_rotate(cr, side * 0.5);
                    cairo_scale(cr, 0.5, 1.0);
                    circle(cr, 0, 0, size * 0.12);
                    // Cairo does not save the path together with the graphics state, so the
                    // squashed and tilted circle survives the restore. Stroking only afterwards
                    // keeps the line equally thick all round instead of squashing it too.
                    cairo_restore(cr);
                    setColor(cr, s.accent);
                    cairo_fill_preserve(cr);
                    setColor(cr, palette::outline, 0.5);
                    cairo_set_line_width(cr, lw * 0.4);
                    cairo_stroke(cr);
                }
            }
            break;
        case Ornament::Feather:
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // The circle becomes an ellipse 0.27 wide and 0.45 high from its centre, as fractions
            // of size. The scale is undone before painting, since the shading below uses unscaled
            // coordinates.
            cairo_scale(cr, 0.6, 1.0);
            circle(cr, 0, 0, size * 0.45);
            cairo_restore(cr);
            fillShaded(cr, s.accent, cy - size * 0.45, cy + size * 0.45, lw * 0.6);
            circle(cr, cx, cy - size * 0.08, size * 0.15);
            setColor(cr, s.trim);
            cairo_fill(cr);
            circle(cr, cx, cy - size * 0.08, size * 0.08);
            setColor(cr, rgb(40, 60, 150));
            cairo_fill(cr);
            break;
        case Ornament::Wave:
            cairo_move_to(cr, cx - size * 0.45, cy + size * 0.15);
            cairo_curve_to(cr, cx - size * 0.3, cy - size * 0.35, cx + size * 0.2, cy - size * 0.35,
                           cx + size * 0.2, cy - size * 0.05);
            cairo_curve_to(cr, cx + size * 0.05, cy - size * 0.15, cx - size * 0.05, cy,
                           cx + size * 0.1, cy + size * 0.1);
            cairo_line_to(cr, cx + size * 0.45, cy + size * 0.15);
            cairo_line_to(cr, cx + size * 0.45, cy + size * 0.35);
            cairo_line_to(cr, cx - size * 0.45, cy + size * 0.35);
            cairo_close_path(cr);
            fillShaded(cr, s.trim, cy - size * 0.35, cy + size * 0.35, lw * 0.6);
            break;
    }
}

// A storey: wall, cornice on top, base band, a row of windows with ornaments between them.
void drawFloor(const Canvas& c, const TowerStyle& s, int widthUnits) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.08;
    // Insetting by half the line width keeps the whole outline inside the picture, because a
    // stroke spreads equally to both sides of its path.
    roundedRectPath(cr, lw / 2, lw / 2, c.w - lw, c.h - lw, u * 0.18);
    fillShaded(cr, s.wall, 0, c.h, lw);
    // Faint brick courses for texture.
    cairo_save(cr);
    // This clip holds until the restore before the outline. Courses, bands and snow can therefore
    // run from edge to edge without covering the border or the rounded corners.
    roundedRectPath(cr, lw, lw, c.w - 2 * lw, c.h - 2 * lw, u * 0.15);
    cairo_clip(cr);
    setColor(cr, darker(s.wall, 0.12), 0.5);
    cairo_set_line_width(cr, u * 0.03);
    // For a height of 4u the courses lie at 0.9u, 1.4u and so on up to 3.4u; the next, at 3.9u, is
    // past the limit of 3.5u and would fall in the base band.
    for (int k = 0; u * (0.9 + 0.5 * k) < c.h - u * 0.5; ++k) {
        const double y = u * (0.9 + 0.5 * k);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.w, y);
    }
    cairo_stroke(cr);
    // Cornice and base.
    cairo_rectangle(cr, 0, 0, c.w, u * 0.55);
    fillShaded(cr, s.trim, 0, u * 0.55, 0);
    cairo_rectangle(cr, 0, c.h - u * 0.42, c.w, u * 0.42);
    fillShaded(cr, darker(s.trim, 0.15), c.h - u * 0.42, c.h, 0);
    // Only the inner edges of the two bands get lines here; the outer edges are covered by the
    // border at the end.
    setColor(cr, palette::outline, 0.45);
    cairo_set_line_width(cr, u * 0.05);
    cairo_move_to(cr, 0, u * 0.55);
    cairo_line_to(cr, c.w, u * 0.55);
    cairo_move_to(cr, 0, c.h - u * 0.42);
    cairo_line_to(cr, c.w, c.h - u * 0.42);
    cairo_stroke(cr);
    if (s.snowCap) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, c.w, 0);
        cairo_line_to(cr, c.w, u * 0.35);
        // The drips run from right to left, each 0.7u wide and ending where the next begins. The
        // loop goes on until the left edge is passed: at a width of 4u the sixth drip ends at
        // -0.2u, and the clip trims it. They sag to about 0.65u, a little over the lower edge of
        // the cornice.
        for (int k = 0; c.w - k * u * 0.7 > 0; ++k) {
            const double x = c.w - k * u * 0.7;
            cairo_curve_to(cr, x - u * 0.1, u * 0.75, x - u * 0.3, u * 0.75, x - u * 0.35, u * 0.4);
            cairo_curve_to(cr, x - u * 0.45, u * 0.55, x - u * 0.6, u * 0.5, x - u * 0.7, u * 0.35);
        }
        cairo_close_path(cr);
        fillShaded(cr, palette::white, 0, u * 0.75, u * 0.04);
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted, so the border closes over the ends of the courses, bands and
    // snow, which stop at its inner edge.
    roundedRectPath(cr, lw / 2, lw / 2, c.w - lw, c.h - lw, u * 0.18);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);

    // Integer division: widths 4 and 5 give two windows, 6 and 7 three, 8 four. An odd width
    // spreads the windows further apart, 2.5u per slot at width 5. A width below 2 would give no
    // window and a division by zero in the next line.
    int windows = widthUnits / 2;
    double slot = c.w / windows;
    // The middle of the bare wall between cornice and base, not of the storey: 2.065u for a height
    // of 4u.
    double midY = (u * 0.55 + c.h - u * 0.42) / 2;
    for (int i = 0; i < windows; ++i) {
        window(cr, s, slot * (i + 0.5), midY, u * 1.05, u * 1.55, u);
        // Ornaments stand on the borders between slots. Slot 0 is skipped because its left border
        // is the edge of the wall, where the smaller pair after the loop stands.
        if (i > 0) {
            ornament(cr, s, slot * i, midY, u * 0.75);
        }
    }
    ornament(cr, s, u * 0.42, midY, u * 0.55);
    ornament(cr, s, c.w - u * 0.42, midY, u * 0.55);
}

// The foundation: a wide stone plinth with steps and a door, wearing the tower's colours.
void drawGround(const Canvas& c, const TowerStyle& s) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.08;
    // Top slab the first storey stands on.
    box(cr, lw / 2, lw / 2, c.w - lw, u * 0.8, u * 0.2, s.trim, lw);
    // Stone body.
    roundedRectPath(cr, u * 0.3, u * 0.75, c.w - u * 0.6, c.h - u * 0.75 - lw / 2, u * 0.15);
    fillShaded(cr, palette::stone, u * 0.75, c.h, lw);
    cairo_save(cr);
    // The outline of the body again, this time as a clip, so that joints and theme band can be
    // drawn across the full width.
    roundedRectPath(cr, u * 0.3, u * 0.75, c.w - u * 0.6, c.h - u * 0.75 - lw / 2, u * 0.15);
    cairo_clip(cr);
    setColor(cr, darker(palette::stone, 0.25), 0.7);
    cairo_set_line_width(cr, u * 0.05);
    for (int row = 0; u * (0.75 + 0.8 * row) < c.h; ++row) {
        const double y = u * (0.75 + 0.8 * row);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.w, y);
        // Odd rows shift by 0.75u, half a block of 1.5u, so upright joints never line up between
        // neighbouring rows.
        for (int k = 0; (row % 2) * u * 0.75 + k * u * 1.5 < c.w; ++k) {
            const double x = (row % 2) * u * 0.75 + k * u * 1.5;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + u * 0.8);
        }
    }
    cairo_stroke(cr);
    // Theme band.
    cairo_rectangle(cr, 0, u * 0.75, c.w, u * 0.35);
    // Painted after the joints and inside the same clip, so it hides the upper part of the first
    // row of blocks.
    setColor(cr, s.wall);
    cairo_fill(cr);
    cairo_restore(cr);
    // Door with steps.
    double dw = u * 1.7, dh = u * 2.4, dx = c.w / 2 - dw / 2, dy = c.h - u * 0.6 - dh;
    // The door ends 0.6u above the bottom edge, which leaves room for the steps. At a height of 5u
    // it runs from 2u to 4.4u, with an arch of radius 0.85u on top.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.w / 2, dy + dw / 2, dw / 2, kPi, 2 * kPi);
    cairo_line_to(cr, dx + dw, dy + dh);
    cairo_line_to(cr, dx, dy + dh);
    cairo_close_path(cr);
    fillShaded(cr, palette::brown, dy, dy + dh, lw);
    circle(cr, c.w / 2 + dw * 0.28, dy + dh * 0.6, u * 0.09);
    setColor(cr, palette::gold);
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        // The lower step is the wider one: 2.3u, then 2.9u. They are set 0.28u apart but are 0.3u
        // high, so they overlap slightly and no gap shows.
        double sw = dw + u * (0.6 + 0.6 * k);
        box(cr, c.w / 2 - sw / 2, c.h - u * 0.6 + k * u * 0.28, sw, u * 0.3, u * 0.06,
            lighter(palette::stone, 0.2), u * 0.04);
    }
    // Lamps beside the door.
    for (int side = -1; side <= 1; side += 2) {
        double x = c.w / 2 + side * u * 1.9;
        roundedRectPath(cr, x - u * 0.2, dy + u * 0.4, u * 0.4, u * 0.6, u * 0.1);
        fillShaded(cr, palette::yellow, dy + u * 0.4, dy + u, lw * 0.6);
    }
    ornament(cr, s, u * 1.3, c.h / 2 + u * 0.6, u * 1.0);
    ornament(cr, s, c.w - u * 1.3, c.h / 2 + u * 0.6, u * 1.0);
}

// Menu icon: the tower in miniature, three storeys on its foundation with a crown on top.
void drawIcon(const Canvas& c, const TowerStyle& s) {
    cairo_t* cr = c.cr;
    double u = c.u;
    // The fractions of the height belong together: ground 0.14, four storeys of 0.17 and the roof
    // 0.16 make 0.98. Raising one without lowering another pushes the roof out of the picture.
    double fw = c.w * 0.72, fh = c.h * 0.17, x = (c.w - fw) / 2;
    double groundH = c.h * 0.14, y = c.h - groundH;
    box(cr, c.w * 0.06, y, c.w * 0.88, groundH - u * 0.05, u * 0.1, palette::stone, u * 0.06);
    for (int i = 0; i < 4; ++i) {
        // y climbs from the top of the ground slab. After the loop it holds the top of the highest
        // storey, on which the roof is built.
        y -= fh;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // drawFloor() paints from the origin, hence the translation above. A unit of fh / 4 makes
        // the storey four units high, as in the full-size blocks, so bands, windows and line
        // widths shrink along with it. The 4 passed below only sets the number of windows to two.
        Canvas floor{cr, fw, fh, fh / 4.0};
        drawFloor(floor, s, 4);
        cairo_restore(cr);
    }
    // Roof.
    cairo_move_to(cr, x - u * 0.1, y);
    cairo_line_to(cr, c.w / 2, y - c.h * 0.16);
    cairo_line_to(cr, x + fw + u * 0.1, y);
    cairo_close_path(cr);
    fillShaded(cr, s.trim, y - c.h * 0.16, y, u * 0.07);
    ornament(cr, s, c.w / 2, y - c.h * 0.16, u * 0.6);
}

// Isometric building: two lit faces with window rows, a roof in the tower's colours.
void drawIso(const Canvas& c, const TowerStyle& s, int index) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.07;
    double half = c.w * 0.33;   // half the footprint width
    double depth = half * 0.5;  // half the footprint height (2 : 1 diamond)
    double cx = c.w / 2, baseY = c.h - u * 0.1;
    // Index 0 gives 0.36 of the picture height, index 10 gives 0.56. On a canvas of 6u by 6u the
    // tallest roof tip then lies about 0.77u below the top edge, which leaves room for the
    // ornament; a larger step would use that up.
    double height = c.h * (0.36 + 0.02 * index);  // taller for the towers of more floors
    // Shadow on the ground.
    cairo_save(cr);
    // A circle flattened to half its height matches the 2 : 1 ground plane. It is centred on the
    // footprint, moved 0.3u to the right, and painted first so the building covers most of it.
    cairo_translate(cr, cx + u * 0.3, baseY - depth);
    cairo_scale(cr, 1.0, 0.5);
    circle(cr, 0, 0, half * 1.15);
    cairo_restore(cr);
    setColor(cr, rgb(0, 0, 0), 0.18);
    cairo_fill(cr);
    // Draws one wall with its windows; side is -1 for the left and 1 for the right. Both walls
    // share the front edge at cx, and their outer edges sit higher by depth, which gives the
    // slant.
    auto face = [&](int side, Rgb colour) {
        double ox = cx + side * half;
        cairo_move_to(cr, cx, baseY);
        cairo_line_to(cr, ox, baseY - depth);
        cairo_line_to(cr, ox, baseY - depth - height);
        cairo_line_to(cr, cx, baseY - height);
        cairo_close_path(cr);
        setColor(cr, colour);
        cairo_fill_preserve(cr);
        setColor(cr, palette::outline, 0.8);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Rounded down: on a 6u canvas index 0 has 2.16u / 0.55u, so 3 storeys, and index 10 has
        // 3.36u / 0.55u, so 6. The spacing below divides by this count and so spreads the
        // remainder evenly. If it were zero, the loop would not run and nothing would be divided.
        int storeys = static_cast<int>(height / (u * 0.55));
        for (int f = 0; f < storeys; ++f) {
            double fy = baseY - u * 0.25 - f * (height - u * 0.3) / storeys;
            for (int k = 0; k < 3; ++k) {
                // Fractions of the way from the front edge (0) to the outer edge (1). The three
                // windows cover 0.15 to 0.31, 0.43 to 0.59 and 0.71 to 0.87.
                double t0 = 0.15 + k * 0.28, t1 = t0 + 0.16;
                double x0 = cx + side * half * t0, x1 = cx + side * half * t1;
                // Raising each end by its share of depth keeps the window edges parallel to the
                // foot of the wall.
                double y0 = fy - depth * t0, y1 = fy - depth * t1;
                double wh = u * 0.28;
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_line_to(cr, x1, y1 - wh);
                cairo_line_to(cr, x0, y0 - wh);
                cairo_close_path(cr);
            }
            // The three windows of a storey are gathered in one path and filled together. The
            // right side is darker, like its wall.
            setColor(cr, side < 0 ? s.glass : darker(s.glass, 0.2));
            cairo_fill(cr);
            // Storey line in the trim colour.
            double ly = fy + u * 0.08;
            cairo_move_to(cr, cx, ly);
            cairo_line_to(cr, cx + side * half, ly - depth);
            setColor(cr, side < 0 ? s.trim : darker(s.trim, 0.2), 0.9);
            cairo_set_line_width(cr, u * 0.08);
            cairo_stroke(cr);
        }
    };
    face(-1, s.wall);
    face(1, darker(s.wall, 0.22));
    // Roof: eaves in the trim colour and a pyramid of two lit faces, the ornament on its tip.
    double ry = baseY - height, roofH = c.h * 0.13;
    // The diamond follows the top of the walls but juts out by 0.15u at the sides and 0.12u at
    // front and back. It must come after the walls to cover their upper edges, and before the
    // pyramid that stands on it.
    cairo_move_to(cr, cx, ry + u * 0.12);
    cairo_line_to(cr, cx - half - u * 0.15, ry - depth);
    cairo_line_to(cr, cx, ry - depth * 2 - u * 0.12);
    cairo_line_to(cr, cx + half + u * 0.15, ry - depth);
    cairo_close_path(cr);
    // Santa's eaves carry snow.
    fillShaded(cr, s.snowCap ? palette::white : darker(s.trim, 0.1), ry - depth * 2, ry, lw);
    // The tip rises roofH above the centre of the diamond, which lies depth above its front
    // corner. Both roof faces share the ridge from (cx, ry) to this point.
    double apexY = ry - depth - roofH;
    cairo_move_to(cr, cx - half, ry - depth);
    cairo_line_to(cr, cx, ry);
    cairo_line_to(cr, cx, apexY);
    cairo_close_path(cr);
    fillShaded(cr, lighter(s.trim, 0.15), apexY, ry, lw);
    cairo_move_to(cr, cx, ry);
    cairo_line_to(cr, cx + half, ry - depth);
    cairo_line_to(cr, cx, apexY);
    cairo_close_path(cr);
    fillShaded(cr, darker(s.trim, 0.2), apexY, ry, lw);
    ornament(cr, s, cx, apexY - u * 0.2, u * 0.55);
    // Door on the left face, following its slope.
    auto onLeftFace = [&](double along, double up, bool first) {
        // Here along runs from the outer left corner (0) to the front edge (1), the opposite
        // direction to the window fractions in face. The value of up is measured straight up the
        // picture.
        double x = cx - half + half * along, y = baseY - depth + depth * along - up;
        if (first) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    };
    // The door is drawn after the walls, so it hides the part of the lowest window row that it
    // overlaps.
    onLeftFace(0.5, 0, true);
    onLeftFace(0.66, 0, false);
    onLeftFace(0.66, u * 0.55, false);
    onLeftFace(0.5, u * 0.55, false);
    cairo_close_path(cr);
    fillShaded(cr, palette::brown, baseY - u, baseY, lw * 0.6);
}

}  // namespace

void addTowerPictures(Manifest& m) {
    // The list must hold at least eleven entries in the order of kStyles, since the index is not
    // checked. File names are appended directly, so each entry has to bring its own closing
    // separator.
    std::vector<std::string> folders = towerFolders();
    for (int t = 0; t < 11; ++t) {
        const TowerStyle& s = kStyles[t];
        const std::string& f = folders[t];
        // The lambdas capture by value, so each picture keeps its own style and numbers however
        // late it is drawn, even after the loop variables have changed or gone.
        m.add("towers", f + "icon.png", 3.6, 4.0, [s](const Canvas& c) { drawIcon(c, s); });
        // Writes block_4_4.png to block_8_4.png. The same w sets the width of the picture and the
        // window count in drawFloor(), so the two must stay equal.
        for (int w = 4; w <= 8; ++w) {
            m.add("towers", f + "block_" + std::to_string(w) + "_4.png", w, 4.0,
                  [s, w](const Canvas& c) { drawFloor(c, s, w); });
        }
        m.add("towers", f + "block_ground.png", 9.0, 5.0,
              [s](const Canvas& c) { drawGround(c, s); });
        // t goes along as the height step, so later rows of kStyles get taller buildings.
        m.add("towers", f + "tower_iso.png", 6.0, 6.0,
              [s, t](const Canvas& c) { drawIso(c, s, t); });
    }
}

}  // namespace assetgen
