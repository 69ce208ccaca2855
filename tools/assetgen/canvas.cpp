/*
 * Paints user interface art with Cairo: button faces, panels, plates, ribbons, outlined text and
 * icons. The work has two stages: helpers such as roundedRectPath, circle and star add outlines to
 * the context's current path, and painters such as fillShaded, inkPath and inkLine colour that
 * path and use it up. The larger pieces stack these from back to front, so the order of the calls
 * decides what covers what. Measures are fractions of the canvas or of a size argument, which lets
 * the same art scale. The Cairo context is the shared state: colour, line width and joins outlast
 * a call unless it is wrapped in save and restore.
 */
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

Rgb lighter(Rgb c, double amount) {
    return mix(c, palette::white, amount);
}
Rgb darker(Rgb c, double amount) {
    return mix(c, rgb(0, 0, 0), amount);
}
// Linear blend per channel: t = 0 gives a and t = 1 gives b. t is not clamped, so a value outside
// 0 to 1 runs past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. With w = 100, h =
    // 20 and r = 30 it becomes 10, which turns the shape into a pill; callers may therefore pass a
    // generous radius.
    r = std::min({r, w / 2, h / 2});
    // Starting a new sub-path drops the current point, so no stray line joins this shape to the
    // one before. Several rectangles can then be collected and painted together, as the Pause and
    // Leaderboard icons do.
    cairo_new_sub_path(cr);
    // Cairo links the current point to the start of each arc with a straight line, so the four
    // corners, taken clockwise on screen, also produce the edges between them.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Fills the current path with a vertical gradient, 25% towards white at top and 12% towards black
// at bottom, then outlines it. top and bottom are y positions in user space, normally the shape's
// own extent; beyond them the end colours simply continue. A lineWidth of 0 or less leaves the
// outline out.
void fillShaded(cairo_t* cr, Rgb base, double top, double bottom, double lineWidth) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    Rgb a = lighter(base, 0.25), b = darker(base, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern once it is the source, so this releases
    // just the one created above.
    cairo_pattern_destroy(p);
    if (lineWidth > 0) {
        setColor(cr, palette::outline, 0.75);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Both paint calls above preserve the path. Without this reset the next shape would be added
    // to it and this one painted again.
    cairo_new_path(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
         double lineWidth) {
    roundedRectPath(cr, x, y, w, h, r);
    fillShaded(cr, base, y, y + h, lineWidth);
    // Light band along the top edge: the house style's simple shading.
    double inset = lineWidth + std::min(w, h) * 0.06;
    // The inset clears the outline and adds 6% of the shorter side. For a 200 by 100 box with a 4
    // wide line it is 4 + 6 = 10, so the band is 180 wide and 32 - 10 = 22 tall. On very flat
    // boxes the height stops at 0 and no band shows.
    roundedRectPath(cr, x + inset, y + inset, w - 2 * inset, std::max(0.0, h * 0.32 - inset),
                    std::max(0.0, r - inset));
    setColor(cr, palette::white, 0.28);
    cairo_fill(cr);
}

// Everything is measured from the height, so wide and narrow buttons share the same margins and
// line weight. At a height of 100 the margin is 5, the lip runs from y = 11 to 95 and the face
// from 5 to 83, leaving 12 units of lip in view. wordButton repeats the 0.05 and 0.78 proportions
// to find the middle of the face, so change them together.
void buttonFace(const Canvas& c, Rgb base, double radiusFactor) {
    cairo_t* cr = c.cr;
    double m = c.h * 0.05, lw = c.h * 0.045;
    double r = (c.h - 2 * m) * radiusFactor;
    // Darker lip below the face gives the button its depth.
    roundedRectPath(cr, m, m + c.h * 0.06, c.w - 2 * m, c.h - 2 * m - c.h * 0.06, r);
    setColor(cr, darker(base, 0.35));
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.75);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    double faceH = c.h - 2 * m - c.h * 0.12;
    roundedRectPath(cr, m, m, c.w - 2 * m, faceH, r);
    fillShaded(cr, base, m, m + faceH, lw);
    // Gloss over the upper part of the face, painted last so that it lies on the gradient. The
    // radius passed may exceed half of this strip's height; roundedRectPath then trims it to round
    // ends.
    roundedRectPath(cr, m + c.h * 0.1, m + c.h * 0.07, c.w - 2 * m - c.h * 0.2, faceH * 0.36,
                    r * 0.7);
    setColor(cr, palette::white, 0.3);
    cairo_fill(cr);
}

void roundButtonFace(const Canvas& c, Rgb base) {
    cairo_t* cr = c.cr;
    double s = std::min(c.w, c.h);
    // The proportions keep the art inside the square: with s = 100 the lower disc is centred at
    // 53.5 and, with radius 44 and half of the 4 wide line, ends at 99.5. The face sits 5 units
    // higher, which leaves the crescent of lip below it.
    double cx = c.w / 2, cy = c.h / 2, r = s * 0.44, lw = s * 0.04;
    circle(cr, cx, cy + s * 0.035, r);
    setColor(cr, darker(base, 0.35));
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.75);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    circle(cr, cx, cy - s * 0.015, r);
    fillShaded(cr, base, cy - r, cy + r, lw);
    // The squashed scale is needed just while the ellipse is added to the path. Restoring before
    // the fill brings back the normal transform but keeps the path, because Cairo does not save
    // the path with the rest of its state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, 1.0, 0.55);
    circle(cr, 0, 0, r * 0.7);
    cairo_restore(cr);
    setColor(cr, palette::white, 0.28);
    cairo_fill(cr);
}

void panel(const Canvas& c, Rgb header, double headerHeight) {
    cairo_t* cr = c.cr;
    double m = c.u * 0.15, lw = c.u * 0.12, r = c.u * 1.0;
    // The game writes white on the body and on the header band: both are deep shades of the
    // header's colour, dark enough for white text to read.
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, r);
    // The body gradient starts where the header ends. Above that line its first colour continues,
    // and the band painted later covers most of that area.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, headerHeight, 0, c.h);
    Rgb bodyTop = darker(header, 0.56), bodyBottom = darker(header, 0.68);
    cairo_pattern_add_color_stop_rgb(body, 0, bodyTop.r, bodyTop.g, bodyTop.b);
    cairo_pattern_add_color_stop_rgb(body, 1, bodyBottom.r, bodyBottom.g, bodyBottom.b);
    cairo_set_source(cr, body);
    // The path is kept because the same rounded shape becomes the clip region below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    // Clipping lets the header band and its light line be plain full-width rectangles while the
    // panel's rounded corners still cut them off. The clip also uses up the path, and the
    // enclosing save and restore is what lifts it again.
    cairo_clip(cr);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, headerHeight);
    Rgb bandTop = darker(header, 0.28), bandBottom = darker(header, 0.46);
    cairo_pattern_add_color_stop_rgb(band, 0, bandTop.r, bandTop.g, bandTop.b);
    cairo_pattern_add_color_stop_rgb(band, 1, bandBottom.r, bandBottom.g, bandBottom.b);
    cairo_rectangle(cr, 0, 0, c.w, headerHeight);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // A thin light line where the band meets the body.
    cairo_rectangle(cr, 0, headerHeight - lw * 0.5, c.w, lw * 0.5);
    setColor(cr, lighter(header, 0.2), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is drawn after the clip is gone, since inside it the outer half of the line
    // would be cut away. It needs a fresh path and comes after the band so that the band cannot
    // cover it.
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, r);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // Inner light rim.
    roundedRectPath(cr, m + lw * 1.5, m + lw * 1.5, c.w - 2 * m - 3 * lw, c.h - 2 * m - 3 * lw,
                    r - lw);
    setColor(cr, lighter(header, 0.3), 0.6);
    cairo_set_line_width(cr, lw * 0.5);
    cairo_stroke(cr);
}

void plate(const Canvas& c, Rgb base) {
    cairo_t* cr = c.cr;
    double m = c.h * 0.06;
    // A radius of half the inner height gives the plate semicircular ends. The body is painted at
    // 0.78 opacity, so whatever is already on the canvas shines through.
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, (c.h - 2 * m) / 2);
    setColor(cr, darker(base, 0.45), 0.78);
    cairo_fill_preserve(cr);
    setColor(cr, lighter(base, 0.3), 0.95);
    cairo_set_line_width(cr, c.h * 0.07);
    cairo_stroke(cr);
    roundedRectPath(cr, c.h * 0.3, c.h * 0.16, c.w - c.h * 0.6, c.h * 0.18, c.h * 0.09);
    setColor(cr, palette::white, 0.18);
    cairo_fill(cr);
}

// Draws outlined text with its visible ink centred on (cx, cy). The fit measures the glyphs
// without their outline, so the outline can reach past maxW and maxH by about size *
// strokeFraction on each side; callers should leave that room.
void text(cairo_t* cr, const std::string& str, double cx, double cy, double maxW, double maxH,
          Rgb fill, Rgb stroke, double strokeFraction) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_text(layout, str.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    double size = maxH;
    PangoRectangle ink, logical;
    // Shrink from the box height until the text fits both ways.
    for (int i = 0; i < 40; ++i) {
        PangoFontDescription* font = pango_font_description_from_string("Comfortaa Bold");
        // An absolute size is given in device units, scaled by PANGO_SCALE, so the result does not
        // depend on a screen resolution setting.
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // Ink extents cover the marks really drawn, not the line's full height, so a word without
        // descenders can be set larger.
        if (ink.width <= maxW && ink.height <= maxH) {
            break;
        }
        // Each step takes off 7%. The last of the 40 tries runs at 0.93 to the power 39, about 6%
        // of maxH; text still too large then is drawn anyway.
        size *= 0.93;
    }
    // ink.x and ink.y are the offsets of the ink from the layout's origin, so they are subtracted
    // too. With cx = 100, ink.x = 2 and a width of 60, x is 68 and the ink spans 70 to 130.
    double x = cx - ink.x - ink.width / 2.0, y = cy - ink.y - ink.height / 2.0;
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, stroke, 0.9);
    cairo_set_line_width(cr, size * strokeFraction * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    g_object_unref(layout);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// Adds a star with alternating outer and inner corners, kPi / points apart. Five points make ten
// corners at 36 degree steps. With no rotation the first one points straight up, because y grows
// downwards and the angle starts at -kPi / 2. The caller does the painting.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - kPi / 2 + i * kPi / points;
        double r = (i % 2 == 0) ? outer : inner;
        // After the new sub-path there is no current point, so the first of these calls acts as a
        // move and no lead-in line appears.
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void gem(cairo_t* cr, double cx, double cy, double size) {
    double w = size * 0.92, h = size * 0.78;
    // mid is the widest level of the stone and sits above its centre. For size 100, h is 78, so
    // top, mid and bottom lie at -39, -9.36 and +39 from cy.
    double top = cy - h * 0.5, mid = cy - h * 0.12, bottom = cy + h * 0.5;
    double l = cx - w / 2, r = cx + w / 2;
    cairo_move_to(cr, l + w * 0.22, top);
    cairo_line_to(cr, r - w * 0.22, top);
    cairo_line_to(cr, r, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, l, mid);
    cairo_close_path(cr);
    setColor(cr, palette::diamond);
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.85);
    cairo_set_line_width(cr, size * 0.06);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Facets: a light crown and darker pavilion faces.
    cairo_move_to(cr, l + w * 0.22, top);
    cairo_line_to(cr, r - w * 0.22, top);
    cairo_line_to(cr, r - w * 0.1, mid);
    cairo_line_to(cr, l + w * 0.1, mid);
    cairo_close_path(cr);
    setColor(cr, lighter(palette::diamond, 0.55));
    cairo_fill(cr);
    // The right-hand face and the centre face below share the edge from the bottom tip to cx + w *
    // 0.12, so they meet without a gap. The left side keeps the base colour, which makes three
    // tones.
    cairo_move_to(cr, cx, bottom);
    cairo_line_to(cr, r - w * 0.04, mid + h * 0.02);
    cairo_line_to(cr, cx + w * 0.12, mid + h * 0.02);
    cairo_close_path(cr);
    setColor(cr, darker(palette::diamond, 0.25));
    cairo_fill(cr);
    cairo_move_to(cr, cx, bottom);
    cairo_line_to(cr, cx - w * 0.12, mid + h * 0.02);
    cairo_line_to(cr, cx + w * 0.12, mid + h * 0.02);
    cairo_close_path(cr);
    setColor(cr, lighter(palette::diamond, 0.2));
    cairo_fill(cr);
    star(cr, cx - w * 0.18, top + h * 0.2, size * 0.09, size * 0.03, 4);
    setColor(cr, palette::white, 0.95);
    cairo_fill(cr);
}

namespace {

// Fills the current path white (or `fill`) with the dark outline: the look of every icon.
void inkPath(cairo_t* cr, Rgb fill, double lw) {
    // The outline goes first and the fill then hides its inner half, so about lw / 2 stays visible
    // around the shape. fillShaded works the other way round and shows its full line. The path is
    // used up at the end.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::outline, 0.85);
    cairo_set_line_width(cr, lw);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Strokes the current path as a thick white line with the dark outline around it.
void inkLine(cairo_t* cr, Rgb fill, double width, double lw) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::outline, 0.85);
    // The wide dark pass leaves lw on either side of the coloured one: width 16 and lw 7 give 30
    // under 16. Each pass strokes the whole path, so where two lines of one path cross, no dark
    // edge cuts through the colour.
    cairo_set_line_width(cr, width + 2 * lw);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// This helper and the three after it draw around the origin in fractions of s, so the caller must
// already have moved the origin to the icon's centre.
void speaker(cairo_t* cr, double s, Rgb fill, double lw) {
    cairo_move_to(cr, -0.42 * s, -0.14 * s);
    cairo_line_to(cr, -0.22 * s, -0.14 * s);
    cairo_line_to(cr, 0.02 * s, -0.36 * s);
    cairo_line_to(cr, 0.02 * s, 0.36 * s);
    cairo_line_to(cr, -0.22 * s, 0.14 * s);
    cairo_line_to(cr, -0.42 * s, 0.14 * s);
    cairo_close_path(cr);
    inkPath(cr, fill, lw);
}

void note(cairo_t* cr, double s, Rgb fill, double lw) {
    // Both stems and the beam form one open line, which gives them a continuous outline. The note
    // heads are painted afterwards to cover the lower ends of the stems.
    cairo_move_to(cr, -0.12 * s, 0.22 * s);
    cairo_line_to(cr, -0.12 * s, -0.32 * s);
    cairo_line_to(cr, 0.3 * s, -0.4 * s);
    cairo_line_to(cr, 0.3 * s, 0.14 * s);
    inkLine(cr, fill, s * 0.09, lw);
    circle(cr, -0.22 * s, 0.25 * s, 0.13 * s);
    inkPath(cr, fill, lw);
    circle(cr, 0.2 * s, 0.17 * s, 0.13 * s);
    inkPath(cr, fill, lw);
}

void slash(cairo_t* cr, double s, double lw) {
    cairo_move_to(cr, -0.4 * s, -0.4 * s);
    cairo_line_to(cr, 0.4 * s, 0.4 * s);
    inkLine(cr, palette::red, s * 0.1, lw);
}

// dir multiplies the x coordinates alone: 1 points right and -1 gives the mirror image. Other
// values would also stretch the arrow.
void arrow(cairo_t* cr, double s, double dir, Rgb fill, double lw) {
    cairo_move_to(cr, dir * 0.38 * s, 0);
    cairo_line_to(cr, dir * -0.05 * s, -0.36 * s);
    cairo_line_to(cr, dir * -0.05 * s, -0.15 * s);
    cairo_line_to(cr, dir * -0.38 * s, -0.15 * s);
    cairo_line_to(cr, dir * -0.38 * s, 0.15 * s);
    cairo_line_to(cr, dir * -0.05 * s, 0.15 * s);
    cairo_line_to(cr, dir * -0.05 * s, 0.36 * s);
    cairo_close_path(cr);
    inkPath(cr, fill, lw);
}

}  // namespace

// Draws one icon centred on (cx, cy) in a cell of about s by s. fill colours just the parts that
// are not tied to a fixed palette colour; Star, Trophy, Lock and Gift, for example, ignore it.
void icon(cairo_t* cr, Icon kind, double cx, double cy, double s, Rgb fill) {
    double lw = s * 0.07;
    // Cases may move, rotate or restyle the context freely, because the restore after the switch
    // undoes it. The path is not covered by that, so each case must end with a call that uses it
    // up.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    switch (kind) {
        case Icon::Home:
            cairo_move_to(cr, 0, -0.42 * s);
            cairo_line_to(cr, 0.42 * s, -0.02 * s);
            cairo_line_to(cr, 0.3 * s, -0.02 * s);
            cairo_line_to(cr, 0.3 * s, 0.38 * s);
            cairo_line_to(cr, 0.08 * s, 0.38 * s);
            cairo_line_to(cr, 0.08 * s, 0.14 * s);
            cairo_line_to(cr, -0.08 * s, 0.14 * s);
            cairo_line_to(cr, -0.08 * s, 0.38 * s);
            cairo_line_to(cr, -0.3 * s, 0.38 * s);
            cairo_line_to(cr, -0.3 * s, -0.02 * s);
            cairo_line_to(cr, -0.42 * s, -0.02 * s);
            cairo_close_path(cr);
            inkPath(cr, fill, lw);
            break;
        case Icon::Back:
            cairo_move_to(cr, -0.38 * s, -0.05 * s);
            cairo_line_to(cr, -0.05 * s, -0.36 * s);
            cairo_line_to(cr, -0.05 * s, -0.18 * s);
            // The two curves are the outer and inner edges of the bent tail and meet at its tip,
            // (0.32, 0.38) in units of s.
            cairo_curve_to(cr, 0.3 * s, -0.18 * s, 0.42 * s, 0.05 * s, 0.32 * s, 0.38 * s);
            cairo_curve_to(cr, 0.24 * s, 0.14 * s, 0.1 * s, 0.08 * s, -0.05 * s, 0.08 * s);
            cairo_line_to(cr, -0.05 * s, 0.26 * s);
            cairo_close_path(cr);
            inkPath(cr, fill, lw);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:
            speaker(cr, s, fill, lw);
            if (kind == Icon::SoundOn) {
                cairo_new_sub_path(cr);
                // Each sound wave spans 0.9 radians, about 52 degrees, above and below the
                // horizontal. Both share a centre near the mouth of the speaker.
                cairo_arc(cr, 0.05 * s, 0, 0.2 * s, -0.9, 0.9);
                inkLine(cr, fill, s * 0.07, lw * 0.8);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0.05 * s, 0, 0.36 * s, -0.9, 0.9);
                inkLine(cr, fill, s * 0.07, lw * 0.8);
            } else {
                slash(cr, s, lw);
            }
            break;
        case Icon::MusicOn:
        case Icon::MusicOff:
            note(cr, s, fill, lw);
            if (kind == Icon::MusicOff) {
                slash(cr, s, lw);
            }
            break;
        case Icon::Close:
            // Both diagonals go into one path so that inkLine lays down their dark edges before
            // any colour, which keeps the crossing clean. Plus uses the same approach.
            cairo_move_to(cr, -0.26 * s, -0.26 * s);
            cairo_line_to(cr, 0.26 * s, 0.26 * s);
            cairo_move_to(cr, 0.26 * s, -0.26 * s);
            cairo_line_to(cr, -0.26 * s, 0.26 * s);
            inkLine(cr, fill, s * 0.16, lw);
            break;
        case Icon::Play:
        case Icon::Video:
            if (kind == Icon::Video) {
                roundedRectPath(cr, -0.42 * s, -0.3 * s, 0.84 * s, 0.6 * s, 0.12 * s);
                inkPath(cr, fill, lw);
                // The triangle below is shared with Play, and in the screen's own colour it would
                // hardly stand out. fill is a by-value parameter, so the caller's colour is
                // unchanged.
                fill = palette::red;
            }
            cairo_move_to(cr, -0.14 * s, -0.2 * s);
            cairo_line_to(cr, 0.2 * s, 0);
            cairo_line_to(cr, -0.14 * s, 0.2 * s);
            cairo_close_path(cr);
            inkPath(cr, fill, lw * 0.7);
            break;
        case Icon::Pause:
            roundedRectPath(cr, -0.26 * s, -0.3 * s, 0.18 * s, 0.6 * s, 0.05 * s);
            roundedRectPath(cr, 0.08 * s, -0.3 * s, 0.18 * s, 0.6 * s, 0.05 * s);
            inkPath(cr, fill, lw);
            break;
        case Icon::Gear:
            // Inner and outer radii that lie close together turn the eight-pointed star into short
            // gear teeth. The hub is a dark disc painted on top, not a hole.
            star(cr, 0, 0, 0.42 * s, 0.32 * s, 8, 0.2);
            inkPath(cr, fill, lw);
            circle(cr, 0, 0, 0.13 * s);
            setColor(cr, palette::outline, 0.85);
            cairo_fill(cr);
            break;
        case Icon::Star:
            // A five-pointed star reaches its full radius upwards but just 0.81 of it downwards.
            // Shifting it by 0.03 puts its top at -0.41 and its lowest points near 0.39, which
            // looks centred.
            star(cr, 0, 0.03 * s, 0.44 * s, 0.2 * s, 5);
            inkPath(cr, palette::yellow, lw);
            break;
        case Icon::Trophy:
            cairo_move_to(cr, -0.3 * s, -0.36 * s);
            cairo_line_to(cr, 0.3 * s, -0.36 * s);
            cairo_curve_to(cr, 0.3 * s, 0.0, 0.15 * s, 0.12 * s, 0.06 * s, 0.14 * s);
            cairo_line_to(cr, 0.06 * s, 0.26 * s);
            cairo_line_to(cr, 0.2 * s, 0.3 * s);
            cairo_line_to(cr, 0.2 * s, 0.4 * s);
            cairo_line_to(cr, -0.2 * s, 0.4 * s);
            cairo_line_to(cr, -0.2 * s, 0.3 * s);
            cairo_line_to(cr, -0.06 * s, 0.26 * s);
            cairo_line_to(cr, -0.06 * s, 0.14 * s);
            cairo_curve_to(cr, -0.15 * s, 0.12 * s, -0.3 * s, 0.0, -0.3 * s, -0.36 * s);
            cairo_close_path(cr);
            inkPath(cr, palette::gold, lw);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.3 * s, -0.2 * s, 0.12 * s, 1.57, 4.71);
            cairo_new_sub_path(cr);
            // The left handle runs from the bottom through the left side to the top. This one must
            // bulge to the right, so the arc is traced in the decreasing direction, from 1.57
            // through 0 to -1.57.
            cairo_arc_negative(cr, 0.3 * s, -0.2 * s, 0.12 * s, 1.57, -1.57);
            setColor(cr, palette::outline, 0.85);
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            break;
        case Icon::ArrowLeft:
            arrow(cr, s, -1, fill, lw);
            break;
        case Icon::ArrowRight:
            arrow(cr, s, 1, fill, lw);
            break;
        case Icon::Check:
            cairo_move_to(cr, -0.3 * s, 0.0);
            cairo_line_to(cr, -0.08 * s, 0.24 * s);
            cairo_line_to(cr, 0.32 * s, -0.26 * s);
            inkLine(cr, fill, s * 0.16, lw);
            break;
        case Icon::Lock:
            cairo_new_sub_path(cr);
            // With an end angle below the start, Cairo adds a full turn, so the arc goes over the
            // top and forms the shackle. It is drawn before the body, which then covers its lower
            // ends.
            cairo_arc(cr, 0, -0.1 * s, 0.2 * s, 3.14159, 0);
            inkLine(cr, palette::grey, s * 0.1, lw);
            roundedRectPath(cr, -0.3 * s, -0.1 * s, 0.6 * s, 0.48 * s, 0.08 * s);
            inkPath(cr, palette::gold, lw);
            circle(cr, 0, 0.1 * s, 0.07 * s);
            setColor(cr, palette::outline);
            cairo_fill(cr);
            cairo_rectangle(cr, -0.025 * s, 0.1 * s, 0.05 * s, 0.14 * s);
            cairo_fill(cr);
            break;
        case Icon::Mail:
            roundedRectPath(cr, -0.4 * s, -0.28 * s, 0.8 * s, 0.56 * s, 0.06 * s);
            inkPath(cr, fill, lw);
            cairo_move_to(cr, -0.36 * s, -0.24 * s);
            cairo_line_to(cr, 0, 0.06 * s);
            cairo_line_to(cr, 0.36 * s, -0.24 * s);
            setColor(cr, palette::outline, 0.85);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            break;
        case Icon::Exit:
            roundedRectPath(cr, -0.36 * s, -0.38 * s, 0.4 * s, 0.76 * s, 0.05 * s);
            inkPath(cr, fill, lw);
            cairo_translate(cr, 0.14 * s, 0);
            // The arrow is 0.7 of the icon's size but keeps the full icon's lw, so its outline
            // matches the door's.
            arrow(cr, s * 0.7, 1, palette::yellow, lw);
            break;
        case Icon::More:
            for (int i = -1; i <= 1; ++i) {
                circle(cr, i * 0.27 * s, 0, 0.1 * s);
                inkPath(cr, fill, lw);
            }
            break;
        case Icon::Leaderboard:
            // The three bars differ in top and height but share a base line: -0.05 + 0.42, -0.38 +
            // 0.75 and 0.08 + 0.29 all come to 0.37. Keep that sum when changing a bar.
            roundedRectPath(cr, -0.4 * s, -0.05 * s, 0.24 * s, 0.42 * s, 0.03 * s);
            roundedRectPath(cr, -0.12 * s, -0.38 * s, 0.24 * s, 0.75 * s, 0.03 * s);
            roundedRectPath(cr, 0.16 * s, 0.08 * s, 0.24 * s, 0.29 * s, 0.03 * s);
            inkPath(cr, fill, lw);
            break;
        case Icon::Theme:
            roundedRectPath(cr, -0.4 * s, -0.32 * s, 0.8 * s, 0.64 * s, 0.08 * s);
            inkPath(cr, fill, lw);
            cairo_move_to(cr, -0.32 * s, 0.24 * s);
            cairo_line_to(cr, -0.1 * s, -0.08 * s);
            cairo_line_to(cr, 0.06 * s, 0.12 * s);
            cairo_line_to(cr, 0.16 * s, 0.02 * s);
            cairo_line_to(cr, 0.32 * s, 0.24 * s);
            cairo_close_path(cr);
            setColor(cr, palette::leaf);
            cairo_fill(cr);
            circle(cr, 0.18 * s, -0.14 * s, 0.07 * s);
            setColor(cr, palette::gold);
            cairo_fill(cr);
            break;
        case Icon::Help:
        case Icon::Question: {
            cairo_new_sub_path(cr);
            // The arc runs from about 195 to 378 degrees, over the top and a little past the
            // right-hand side. The curve continues from there down into the stem.
            cairo_arc(cr, 0, -0.14 * s, 0.18 * s, 3.4, 6.6);
            cairo_curve_to(cr, 0.12 * s, 0.0, 0.0, 0.02 * s, 0.0, 0.14 * s);
            inkLine(cr, fill, s * 0.12, lw);
            circle(cr, 0, 0.32 * s, 0.07 * s);
            inkPath(cr, fill, lw * 0.7);
            break;
        }
        case Icon::Target:
            // The rings are solid discs painted from largest to smallest, so each one leaves a
            // band of the previous colour showing.
            circle(cr, 0, 0, 0.38 * s);
            inkPath(cr, palette::red, lw);
            circle(cr, 0, 0, 0.26 * s);
            setColor(cr, palette::white);
            cairo_fill(cr);
            circle(cr, 0, 0, 0.13 * s);
            setColor(cr, palette::red);
            cairo_fill(cr);
            cairo_move_to(cr, 0, -0.46 * s);
            cairo_line_to(cr, 0, 0.46 * s);
            cairo_move_to(cr, -0.46 * s, 0);
            cairo_line_to(cr, 0.46 * s, 0);
            setColor(cr, palette::outline, 0.85);
            cairo_set_line_width(cr, lw * 0.8);
            cairo_stroke(cr);
            break;
        case Icon::Snail:
            cairo_move_to(cr, -0.42 * s, 0.3 * s);
            cairo_line_to(cr, 0.3 * s, 0.3 * s);
            cairo_curve_to(cr, 0.42 * s, 0.3 * s, 0.44 * s, 0.1 * s, 0.36 * s, -0.05 * s);
            cairo_line_to(cr, 0.3 * s, 0.14 * s);
            cairo_line_to(cr, -0.36 * s, 0.16 * s);
            cairo_close_path(cr);
            inkPath(cr, rgb(170, 230, 120), lw);
            circle(cr, -0.04 * s, -0.02 * s, 0.26 * s);
            inkPath(cr, palette::orange, lw);
            cairo_new_sub_path(cr);
            // Spiral on the shell: 45 points at 0.2 radian steps reach 8.8 radians, about 1.4
            // turns, while the radius shrinks from 0.2 s to 0.024 s. The divisor 10 must stay
            // above the largest angle, or the radius would pass through zero.
            for (int k = 0; k < 45; ++k) {
                const double a = k * 0.2;
                double r = 0.2 * s * (1 - a / 10.0);
                cairo_line_to(cr, -0.04 * s + r * std::cos(a), -0.02 * s + r * std::sin(a));
            }
            setColor(cr, palette::outline, 0.7);
            cairo_set_line_width(cr, lw * 0.6);
            cairo_stroke(cr);
            // The feelers set a new width but no colour, so they take the outline colour left by
            // the spiral.
            cairo_move_to(cr, 0.34 * s, -0.02 * s);
            cairo_line_to(cr, 0.38 * s, -0.26 * s);
            cairo_move_to(cr, 0.38 * s, 0.0);
            cairo_line_to(cr, 0.46 * s, -0.2 * s);
            cairo_set_line_width(cr, lw * 0.7);
            cairo_stroke(cr);
            break;
        case Icon::Gift:
            roundedRectPath(cr, -0.34 * s, -0.08 * s, 0.68 * s, 0.46 * s, 0.05 * s);
            inkPath(cr, palette::red, lw);
            roundedRectPath(cr, -0.4 * s, -0.22 * s, 0.8 * s, 0.16 * s, 0.04 * s);
            inkPath(cr, palette::red, lw);
            cairo_rectangle(cr, -0.07 * s, -0.22 * s, 0.14 * s, 0.6 * s);
            setColor(cr, palette::yellow);
            cairo_fill(cr);
            cairo_move_to(cr, 0, -0.22 * s);
            // Each loop of the bow starts and ends at the knot, (0, -0.22), and the right one
            // mirrors the left.
            cairo_curve_to(cr, -0.3 * s, -0.5 * s, -0.36 * s, -0.2 * s, 0, -0.22 * s);
            cairo_move_to(cr, 0, -0.22 * s);
            cairo_curve_to(cr, 0.3 * s, -0.5 * s, 0.36 * s, -0.2 * s, 0, -0.22 * s);
            inkLine(cr, palette::yellow, s * 0.06, lw * 0.6);
            break;
        case Icon::Wheel: {
            circle(cr, 0, 0, 0.42 * s);
            inkPath(cr, fill, lw);
            Rgb cols[] = {palette::red, palette::yellow, palette::blue, palette::green};
            for (int i = 0; i < 8; ++i) {
                // Starting at the centre makes each arc a closed 45 degree wedge. Four colours
                // over eight wedges give opposite wedges the same colour. Their radius of 0.36
                // leaves the disc beneath visible as a rim.
                cairo_move_to(cr, 0, 0);
                cairo_arc(cr, 0, 0, 0.36 * s, i * kPi / 4, (i + 1) * kPi / 4);
                cairo_close_path(cr);
                setColor(cr, cols[i % 4]);
                cairo_fill(cr);
            }
            circle(cr, 0, 0, 0.08 * s);
            inkPath(cr, fill, lw * 0.6);
            cairo_move_to(cr, -0.1 * s, -0.5 * s);
            cairo_line_to(cr, 0.1 * s, -0.5 * s);
            cairo_line_to(cr, 0, -0.3 * s);
            cairo_close_path(cr);
            inkPath(cr, fill, lw * 0.6);
            break;
        }
        case Icon::Pencil:
            // The pencil is described upright with its tip at the bottom. The turn of 45 degrees
            // is clockwise on screen and swings the tip to the lower left.
            cairo_rotate(cr, kPi / 4);
            roundedRectPath(cr, -0.1 * s, -0.42 * s, 0.2 * s, 0.62 * s, 0.03 * s);
            inkPath(cr, palette::yellow, lw);
            cairo_move_to(cr, -0.1 * s, 0.2 * s);
            cairo_line_to(cr, 0.1 * s, 0.2 * s);
            cairo_line_to(cr, 0, 0.42 * s);
            cairo_close_path(cr);
            inkPath(cr, rgb(250, 220, 180), lw);
            break;
        case Icon::People:
            circle(cr, -0.16 * s, -0.16 * s, 0.13 * s);
            inkPath(cr, fill, lw);
            circle(cr, 0.18 * s, -0.2 * s, 0.12 * s);
            inkPath(cr, fill, lw);
            // An arc from kPi to 0 passes over the top, and closing it gives a half disc for the
            // shoulders. The left figure's shoulders come last and overlap the right one's,
            // placing that figure in front.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.18 * s, 0.22 * s, 0.22 * s, kPi, 0);
            cairo_close_path(cr);
            inkPath(cr, fill, lw);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.16 * s, 0.3 * s, 0.24 * s, kPi, 0);
            cairo_close_path(cr);
            inkPath(cr, fill, lw);
            break;
        case Icon::Floors:
            for (int i = 0; i < 3; ++i) {
                // Floors repeat every 0.28 but are 0.26 tall, which leaves a gap of 0.02. The
                // windows below use the same step, so change both together.
                roundedRectPath(cr, -0.3 * s, (-0.42 + i * 0.28) * s, 0.6 * s, 0.26 * s, 0.04 * s);
                inkPath(cr, fill, lw);
                for (int k = 0; k < 3; ++k) {
                    cairo_rectangle(cr, (-0.22 + k * 0.17) * s, (-0.36 + i * 0.28) * s, 0.1 * s,
                                    0.12 * s);
                }
                setColor(cr, palette::blue);
                cairo_fill(cr);
            }
            break;
        case Icon::Building:
            roundedRectPath(cr, -0.3 * s, -0.4 * s, 0.6 * s, 0.8 * s, 0.05 * s);
            inkPath(cr, fill, lw);
            for (int i = 0; i < 3; ++i) {
                for (int k = 0; k < 2; ++k) {
                    // Window columns cover -0.18 to -0.06 and 0.06 to 0.18, so they sit evenly
                    // about the centre. The six rectangles gather in one path and are filled once
                    // after the loops.
                    cairo_rectangle(cr, (-0.18 + k * 0.24) * s, (-0.3 + i * 0.22) * s, 0.12 * s,
                                    0.13 * s);
                }
            }
            setColor(cr, palette::blue);
            cairo_fill(cr);
            break;
        case Icon::Hammer:
            // The hammer is built upright and tilted 36 degrees anticlockwise. The head is painted
            // after the handle to cover the joint.
            cairo_rotate(cr, -kPi / 5);
            roundedRectPath(cr, -0.05 * s, -0.15 * s, 0.1 * s, 0.6 * s, 0.03 * s);
            inkPath(cr, palette::brown, lw);
            roundedRectPath(cr, -0.28 * s, -0.34 * s, 0.56 * s, 0.2 * s, 0.04 * s);
            inkPath(cr, palette::grey, lw);
            break;
        case Icon::Plus:
            cairo_move_to(cr, 0, -0.3 * s);
            cairo_line_to(cr, 0, 0.3 * s);
            cairo_move_to(cr, -0.3 * s, 0);
            cairo_line_to(cr, 0.3 * s, 0);
            inkLine(cr, fill, s * 0.16, lw);
            break;
    }
    cairo_restore(cr);
}

// Centres the word on the raised face, not on the whole canvas. For a 300 by 100 button the face
// centre is y = 5 + 39 = 44 and the text box runs from x = 30 to 270. With an icon, drawn around x
// = 62, the box starts at 100 instead, so its centre moves from 150 to 185. leading may be null
// for a button without an icon.
void wordButton(const Canvas& c, Rgb base, const std::string& word, const Icon* leading) {
    buttonFace(c, base, 0.45);
    double faceH = c.h * 0.78, cy = c.h * 0.05 + faceH / 2;
    double textLeft = c.h * 0.3, textRight = c.w - c.h * 0.3;
    if (leading != nullptr) {
        icon(c.cr, *leading, c.h * 0.62, cy, faceH * 0.6);
        textLeft = c.h * 1.0;
    }
    text(c.cr, word, (textLeft + textRight) / 2, cy, textRight - textLeft, faceH * 0.5,
         palette::white, darker(base, 0.55));
}

void iconButton(const Canvas& c, Rgb base, Icon kind) {
    roundButtonFace(c, base);
    double s = std::min(c.w, c.h);
    // The small upward shift equals the offset of the face in roundButtonFace, so the icon is
    // centred on the face and not on the lip.
    icon(c.cr, kind, c.w / 2, c.h / 2 - s * 0.015, s * 0.52);
}

void titleRibbon(const Canvas& c, Rgb ribbon, const std::string& word) {
    cairo_t* cr = c.cr;
    double h = c.h, w = c.w, lw = h * 0.04;
    // Ribbon ends folded behind the band.
    for (int s = -1; s <= 1; s += 2) {
        // s is -1 for the left tail and 1 for the right, and subtracting s times a length moves
        // inwards from either edge. With w = 400 and h = 100 the left tail spans 0 to 70 with its
        // notch at 25, and the right one spans 400 to 330 with its notch at 375.
        double x = s < 0 ? 0 : w;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - s * h * 0.7, h * 0.3);
        cairo_line_to(cr, x - s * h * 0.7, h * 0.95);
        cairo_line_to(cr, x, h * 0.95);
        cairo_line_to(cr, x - s * h * 0.25, h * 0.62);
        cairo_close_path(cr);
        fillShaded(cr, darker(ribbon, 0.25), h * 0.3, h * 0.95, lw);
    }
    // The band starts at 0.45 h, so it overlaps the inner ends of the tails, which reach 0.7 h. It
    // ends at 0.8 h while the tails hang to 0.95 h, which makes them look folded behind.
    roundedRectPath(cr, h * 0.45, h * 0.08, w - h * 0.9, h * 0.72, h * 0.18);
    fillShaded(cr, ribbon, h * 0.08, h * 0.8, lw);
    // 0.44 h is the middle of the band, 0.08 h plus half of 0.72 h. The width limit keeps the text
    // 0.25 h inside the band's ends.
    text(cr, word, w / 2, h * 0.44, w - h * 1.4, h * 0.5, palette::white, palette::outline, 0.1);
}

void tapHand(cairo_t* cr, double x, double y, double size) {
    // Drawn on a 4 × 4 grid, then scaled to `size`.
    cairo_save(cr);
    // (x, y) becomes the top left corner of the drawing. Line widths and gradient positions scale
    // with the grid: at size 200 one unit is 50 and the outline is 5 wide.
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 4.0, size / 4.0);
    const double u = 1.0, lw = u * 0.1;
    // Tap rings, then a pointing hand coming up from below.
    for (int k = 1; k <= 2; ++k) {
        // The rings share a centre on the fingertip's axis, midway between 1.15 and 1.65. Their
        // radii are 0.35 and 0.7 with opacities of 0.6 and 0.3, so the ripple fades outwards.
        circle(cr, u * 1.4, u * 0.9, u * 0.35 * k);
        setColor(cr, palette::white, 0.9 - 0.3 * k);
        cairo_set_line_width(cr, u * 0.12);
        cairo_stroke(cr);
    }
    // The outline starts at the left of the fingertip and goes clockwise round the hand. Closing
    // the path draws the finger's left edge, from (1.15, 2.4) back up to here.
    cairo_move_to(cr, u * 1.15, u * 0.9);
    cairo_curve_to(cr, u * 1.15, u * 0.6, u * 1.65, u * 0.6, u * 1.65, u * 0.9);
    cairo_line_to(cr, u * 1.65, u * 2.0);
    cairo_curve_to(cr, u * 2.2, u * 1.8, u * 3.3, u * 1.9, u * 3.3, u * 2.5);
    cairo_line_to(cr, u * 3.2, u * 3.4);
    cairo_curve_to(cr, u * 3.1, u * 3.8, u * 2.8, u * 3.95, u * 2.4, u * 3.95);
    cairo_line_to(cr, u * 1.6, u * 3.95);
    cairo_curve_to(cr, u * 1.2, u * 3.9, u * 0.9, u * 3.4, u * 0.7, u * 2.9);
    cairo_line_to(cr, u * 0.55, u * 2.4);
    cairo_curve_to(cr, u * 0.5, u * 2.1, u * 0.95, u * 2.0, u * 1.15, u * 2.4);
    cairo_close_path(cr);
    fillShaded(cr, palette::white, u * 0.6, u * 3.95, lw);
    cairo_restore(cr);
}

}  // namespace assetgen
