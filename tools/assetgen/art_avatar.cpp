// Avatar parts: every part is drawn on the body's square canvas, so the parts layer at its
// centre. Hair and brows are white and grey because the game tints them; the eye colour is
// baked into one picture per colour.
#include <cmath>

#include "manifest.h"

namespace assetgen {

namespace {

constexpr double kCanvas = 256;
// Shared anchor of the face: separately saved parts line up because each is placed relative to it.
// Clothes, neck and shoulders use fixed heights, so changing kHeadY would pull the head away from
// them.
constexpr double kHeadX = 128, kHeadY = 110;

const Rgb kAvatarColors[8] = {rgb(57, 57, 57),   rgb(255, 110, 46),  rgb(140, 65, 223),
                              rgb(224, 51, 51),  rgb(255, 239, 102), rgb(49, 187, 49),
                              rgb(239, 82, 156), rgb(47, 199, 249)};

const Rgb kSkins[8] = {rgb(255, 224, 196), rgb(250, 205, 170), rgb(235, 180, 140),
                       rgb(205, 150, 110), rgb(170, 115, 80),  rgb(130, 85, 60),
                       rgb(255, 215, 180), rgb(225, 190, 160)};

// Paints the current path and uses it up: the fill preserves it for the stroke, and the stroke
// clears it. The pen width is measured in the transform in force at the stroke, so callers that
// squash a circle restore the matrix first to get an even outline.
void outlineFill(cairo_t* cr, Rgb fill, double lw = 4) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Grey-scale fill for tinted parts: light body, darker rim, so a tint keeps the shading.
void tintableFill(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, rgb(250, 250, 250));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(120, 120, 120));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Paints from back to front: shoulders cover the neck's lower end, and the head covers the neck's
// top and the inner part of both ears. The shoulder shape runs to y 276, past the canvas, so its
// rounded bottom is cut off.
void drawBody(const Canvas& c, int n) {
    cairo_t* cr = c.cr;
    Rgb skin = kSkins[n];
    // Shoulders (covered by clothes), neck, ears, head; head shape varies a little.
    roundedRectPath(cr, 112, 150, 32, 50, 10);
    outlineFill(cr, darker(skin, 0.08));
    roundedRectPath(cr, 40, 196, 176, 80, 50);
    outlineFill(cr, skin);
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, kHeadX + s * 60, kHeadY + 6, 14);
        outlineFill(cr, darker(skin, 0.05));
    }
    // Three widths and two heights give six head shapes for eight bodies, so body 6 repeats the 58
    // by 64 half-axes of body 0 and body 7 those of body 1; only the skin differs.
    double rx = 58 + (n % 3) * 3, ry = 64 - (n % 2) * 4;
    cairo_save(cr);
    cairo_translate(cr, kHeadX, kHeadY);
    cairo_scale(cr, rx / 64.0, ry / 64.0);
    circle(cr, 0, 0, 64);
    cairo_restore(cr);
    outlineFill(cr, skin);
    // Cheeks.
    for (int s = -1; s <= 1; s += 2) {
        circle(cr, kHeadX + s * 36, kHeadY + 26, 9);
        setColor(cr, rgb(255, 140, 140), 0.35);
        cairo_fill(cr);
    }
}

// The hair cap: over the top of the head down to the temples, with a hairline across the brow.
void capPath(cairo_t* cr, double volume, double hairlineLeft, double hairlineRight, double side) {
    // Only builds the closed path; drawHair fills it. The hairline heights are absolute canvas
    // positions, while side is an offset down from y, which is 106.
    double x = kHeadX, y = kHeadY - 4;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, (64 + volume) / 66.0, (66 + volume) / 66.0);
    cairo_new_sub_path(cr);
    // With y pointing down, angles from pi to 2 pi sweep over the top of the head. The scaling
    // turns radius 66 into 64 + volume across and 66 + volume up, so volume 4 puts the crown at
    // 106 - 70 = 36.
    cairo_arc(cr, 0, 0, 66, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_line_to(cr, x + 64 + volume * 0.5, y + side);
    cairo_line_to(cr, x + 54, y + side);
    // The fringe runs back from right to left through a midpoint at the mean of both hairlines.
    // Style 1 passes 82 and 64, which gives a slanted fringe crossing the middle at y 73.
    cairo_curve_to(cr, x + 50, hairlineRight, x + 20, hairlineRight - 4, x,
                   (hairlineLeft + hairlineRight) / 2);
    cairo_curve_to(cr, x - 20, hairlineLeft - 4, x - 50, hairlineLeft, x - 54, y + side);
    cairo_line_to(cr, x - 64 - volume * 0.5, y + side);
    cairo_close_path(cr);
}

// Sixteen numbers make eight styles, each short (0-7) and long (8-15). Every case leaves the cap
// as the pending path for the shared fill after the switch, and a new case has to do the same.
void drawHair(const Canvas& c, int n) {
    cairo_t* cr = c.cr;
    double x = kHeadX, y = kHeadY;
    int style = n % 8;
    if (n >= 8) {
        // Long hair: locks down both sides to the shoulders.
        for (int sd = -1; sd <= 1; sd += 2) {
            // The locks are painted first so that the cap lies over them where they meet. Lengths
            // cycle through 96, 108 and 120: hair 8 ends at y 220, hair 9 at y 196.
            roundedRectPath(cr, x + (sd < 0 ? -80 : 54), y - 10, 26, 96 + (n % 3) * 12, 13);
            tintableFill(cr);
        }
    }
    switch (style) {
        case 0:
            capPath(cr, 4, 76, 76, 0);
            break;
        case 1:
            capPath(cr, 8, 82, 64, 6);
            break;
        case 2:
            cairo_move_to(cr, x - 66, y - 4);
            // Eleven points alternate between radius 66 and 96, which makes five spikes at odd k.
            // The 0.9 flattens them: the tallest, k = 5, peaks at 104 - 86.4 = 17.6, still inside
            // the canvas.
            for (int k = 0; k <= 10; ++k) {
                double a = kPi + k * kPi / 10;
                double r = (k % 2) ? 96 : 66;
                cairo_line_to(cr, x + r * std::cos(a), y - 6 + r * std::sin(a) * 0.9);
            }
            cairo_close_path(cr);
            tintableFill(cr);
            capPath(cr, 2, 74, 74, 0);
            break;
        case 3:
            // Curls: eleven circles spread over a little more than the upper half circle.
            // Neighbouring centres are 64 * 0.11 pi, about 22, apart, less than the diameter of
            // 40, so the curls overlap without gaps.
            for (int k = 0; k <= 10; ++k) {
                double a = kPi * 0.95 + k * kPi * 1.1 / 10;
                circle(cr, x + 64 * std::cos(a), y - 8 + 64 * std::sin(a), 20);
            }
            tintableFill(cr);
            capPath(cr, 4, 80, 80, 4);
            break;
        case 4:
            capPath(cr, 10, 80, 80, 14);
            break;
        case 5:
            cairo_move_to(cr, x - 40, y - 58);
            cairo_curve_to(cr, x - 30, y - 110, x + 60, y - 110, x + 50, y - 56);
            cairo_close_path(cr);
            tintableFill(cr);
            capPath(cr, 4, 74, 70, 0);
            break;
        case 6:
            circle(cr, x, y - 80, 26);
            tintableFill(cr);
            capPath(cr, 2, 78, 78, 0);
            break;
        default:
            capPath(cr, 6, 80, 80, 8);
            break;
    }
    tintableFill(cr);
    // Strand lines and a light streak that the tint keeps as shading.
    cairo_new_path(cr);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x + k * 22, y - 58);
        cairo_curve_to(cr, x + k * 26, y - 46, x + k * 30, y - 40, x + k * 34, y - 30);
    }
    setColor(cr, rgb(190, 190, 190));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - 6, y - 4, 56, kPi * 1.22, kPi * 1.42);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// Three traits come from one number: n % 4 sets the slant, n % 2 the height of the arch and n / 4
// the weight, so brow 5 is brow 1 drawn bolder.
void drawBrow(const Canvas& c, int n) {
    cairo_t* cr = c.cr;
    double y = kHeadY - 24;
    for (int s = -1; s <= 1; s += 2) {
        double cx = kHeadX + s * 24;
        // Multiplying by s mirrors the slant between the two brows. For n % 4 == 0 the inner ends
        // lie 4.5 above y and the outer ends 4.5 below; n % 4 == 3 reverses this and lowers the
        // inner ends.
        double tilt = ((n % 4) - 1.5) * 3.0 * s;
        const int weight = n / 4;  // brows 0-3 thin, 4-7 bold
        double thick = 5 + weight * 4;
        cairo_move_to(cr, cx - 14, y + tilt);
        cairo_curve_to(cr, cx - 6, y - 6 - (n % 2) * 4, cx + 6, y - 6 - (n % 2) * 4, cx + 14,
                       y - tilt);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, rgb(120, 120, 120));
        // A brow is an open line, so its rim comes from stroking one path twice: the grey line
        // shows 2 on each side of the light one. The first stroke must preserve the path.
        cairo_set_line_width(cr, thick + 4);
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(245, 245, 245));
        cairo_set_line_width(cr, thick);
        cairo_stroke(cr);
    }
}

void drawEye(const Canvas& c, int n, int colour) {
    cairo_t* cr = c.cr;
    double y = kHeadY;
    cairo_translate(cr, kHeadX, y);
    // Scaling between the two translations enlarges the eyes about the head's centre. It stays in
    // force to the end, so an offset of 24 lands 31.2 from the middle and pens are 1.3 times as
    // wide.
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -kHeadX, -y);
    Rgb iris = kAvatarColors[colour];
    for (int s = -1; s <= 1; s += 2) {
        double cx = kHeadX + s * 24;
        // Half-axes of the white, with a height of 6 for the closed eyes. Iris and pupil are sized
        // from the smaller one so that they stay inside: eye 5, 17 by 12, gets an iris radius of
        // 12 * 0.62 = 7.44.
        double w = 13 + (n % 3) * 2, h = (n >= 6) ? 6 : 15 - (n % 2) * 3;
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, w / 15.0, h / 15.0);
        circle(cr, 0, 0, 15);
        cairo_restore(cr);
        outlineFill(cr, palette::white, 3);
        if (n < 6) {
            circle(cr, cx + (n == 4 ? s * 3 : 0), y + 1, std::min(w, h) * 0.62);
            outlineFill(cr, iris, 2);
            circle(cr, cx + (n == 4 ? s * 3 : 0), y + 1, std::min(w, h) * 0.3);
            setColor(cr, palette::outline);
            cairo_fill(cr);
            circle(cr, cx - 3, y - 3, 2.5);
            setColor(cr, palette::white);
            cairo_fill(cr);
        } else {
            // Happy closed eyes, the colour on the lashes.
            cairo_new_path(cr);
            cairo_arc(cr, cx, y + 4, 10, kPi * 1.1, kPi * 1.9);
            setColor(cr, iris);
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        if (n == 3 || n == 7) {
            cairo_move_to(cr, cx + s * 10, y - 10);
            cairo_line_to(cr, cx + s * 18, y - 16);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

void drawMouth(const Canvas& c, int n) {
    cairo_t* cr = c.cr;
    double x = kHeadX, y = kHeadY + 36;
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -x, -y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (n) {
        case 0:  // smile
            cairo_arc(cr, x, y - 10, 18, kPi * 0.2, kPi * 0.8);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case 1:  // open grin
        case 2:  // grin with teeth
            cairo_move_to(cr, x - 20, y - 4);
            cairo_curve_to(cr, x - 12, y + 18, x + 12, y + 18, x + 20, y - 4);
            cairo_close_path(cr);
            outlineFill(cr, rgb(170, 40, 60), 3);
            if (n == 2) {
                cairo_rectangle(cr, x - 14, y - 3, 28, 6);
                setColor(cr, palette::white);
                cairo_fill(cr);
            } else {
                circle(cr, x, y + 7, 6);
                setColor(cr, rgb(250, 120, 130));
                cairo_fill(cr);
            }
            break;
        case 3:  // small o
            circle(cr, x, y, 7);
            outlineFill(cr, rgb(170, 40, 60), 3);
            break;
        case 4:  // flat
            cairo_move_to(cr, x - 14, y);
            cairo_line_to(cr, x + 14, y);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case 5:  // tongue out
            cairo_arc(cr, x, y - 10, 18, kPi * 0.2, kPi * 0.8);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            roundedRectPath(cr, x - 7, y + 4, 14, 14, 7);
            outlineFill(cr, rgb(250, 120, 130), 3);
            break;
        case 6:  // smirk
            cairo_move_to(cr, x - 14, y + 2);
            cairo_curve_to(cr, x - 4, y + 6, x + 8, y + 2, x + 16, y - 6);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case 7:  // cat mouth
            cairo_move_to(cr, x - 16, y - 2);
            cairo_curve_to(cr, x - 10, y + 8, x - 2, y + 6, x, y - 2);
            cairo_curve_to(cr, x + 2, y + 6, x + 10, y + 8, x + 16, y - 2);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 8:  // moustache and smile
            cairo_arc(cr, x, y - 8, 14, kPi * 0.25, kPi * 0.75);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_move_to(cr, x, y - 10);
            cairo_curve_to(cr, x - 10, y - 18, x - 24, y - 12, x - 26, y - 4);
            cairo_curve_to(cr, x - 16, y - 8, x - 8, y - 6, x, y - 6);
            cairo_curve_to(cr, x + 8, y - 6, x + 16, y - 8, x + 26, y - 4);
            cairo_curve_to(cr, x + 24, y - 12, x + 10, y - 18, x, y - 10);
            outlineFill(cr, rgb(110, 70, 40), 2);
            break;
        default:  // surprised wide
            cairo_save(cr);
            cairo_translate(cr, x, y + 2);
            cairo_scale(cr, 1.0, 1.3);
            circle(cr, 0, 0, 10);
            cairo_restore(cr);
            outlineFill(cr, rgb(170, 40, 60), 3);
            break;
    }
}

// One number picks three things: colour by n % 6, neckline and bow tie by n % 4, decoration by n /
// 4. Shirt 7 is red and striped, with a round neck and a bow tie; shirt 16 is the only one
// registered with hoodie strings.
void drawClothes(const Canvas& c, int n) {
    cairo_t* cr = c.cr;
    const Rgb colours[6] = {palette::blue,   palette::red,    palette::green,
                            palette::purple, palette::orange, palette::teal};
    Rgb base = colours[n % 6];
    int kind = n % 4;
    // The shirt over the shoulders, with a neckline cut.
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 256);
    cairo_curve_to(cr, 36, 214, 60, 196, 100, 192);
    if (kind == 1) {
        // The V goes down to y 230 and the line after the branch climbs back up; after the round
        // neck, whose lowest point is y 205.5, that line has zero length.
        cairo_line_to(cr, kHeadX, 230);  // V-neck
    } else {
        cairo_curve_to(cr, 108, 210, 148, 210, 156, 192);
    }
    cairo_line_to(cr, 156, 192);
    cairo_curve_to(cr, 196, 196, 220, 214, 220, 256);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 190, 0, 256);
    Rgb a = lighter(base, 0.2), b = darker(base, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, palette::outline, 0.8);
    cairo_set_line_width(cr, 4);
    // Keeps the shirt path for the clip, which trims the decorations to the cloth; the stripes,
    // for instance, are drawn the full 256 wide.
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    switch (n / 4) {
        case 1:  // stripes
            for (int k = 0; k < 4; ++k) {
                cairo_rectangle(cr, 0, 206 + k * 14, 256, 6);
            }
            setColor(cr, palette::white, 0.7);
            cairo_fill(cr);
            break;
        case 2:  // collar
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, kHeadX + s * 28, 192);
                cairo_line_to(cr, kHeadX + s * 6, 214);
                cairo_line_to(cr, kHeadX + s * 34, 214);
                cairo_close_path(cr);
            }
            setColor(cr, palette::white);
            cairo_fill(cr);
            break;
        case 3:  // star badge
            star(cr, kHeadX + 40, 228, 14, 6, 5);
            setColor(cr, palette::yellow);
            cairo_fill(cr);
            break;
        case 4:  // hoodie strings
            cairo_move_to(cr, kHeadX - 12, 200);
            cairo_line_to(cr, kHeadX - 12, 236);
            cairo_move_to(cr, kHeadX + 12, 200);
            cairo_line_to(cr, kHeadX + 12, 236);
            setColor(cr, palette::white);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        default:  // plain with a pocket
            roundedRectPath(cr, 150, 222, 26, 22, 5);
            setColor(cr, darker(base, 0.2));
            cairo_fill(cr);
            break;
    }
    // Lifts the clip before the bow tie, whose knot at y 204 lies in the neckline cut and would
    // otherwise be trimmed away.
    cairo_restore(cr);
    if (kind == 3) {
        // Bow tie.
        cairo_move_to(cr, kHeadX, 204);
        cairo_line_to(cr, kHeadX - 18, 194);
        cairo_line_to(cr, kHeadX - 18, 214);
        cairo_close_path(cr);
        cairo_move_to(cr, kHeadX, 204);
        cairo_line_to(cr, kHeadX + 18, 194);
        cairo_line_to(cr, kHeadX + 18, 214);
        cairo_close_path(cr);
        outlineFill(cr, palette::red, 3);
    }
}

}  // namespace

// Registers 123 pictures, 64 of them eyes. The loop bounds have to match the drawers, since kSkins
// and kAvatarColors are indexed unchecked. Indices are captured by value, so each drawer keeps its
// own after the loop has moved on.
void addAvatarPictures(Manifest& m) {
    const std::string f = "avatar", root = "tov_service/avatar/256/";
    auto add = [&](const std::string& path, DrawFn draw) {
        m.add(f, root + path, kCanvas, kCanvas, std::move(draw), 1.0);
    };
    for (int i = 0; i < 8; ++i) {
        add("body/" + std::to_string(i) + ".png", [i](const Canvas& c) { drawBody(c, i); });
    }
    for (int i = 0; i < 16; ++i) {
        add("hair/" + std::to_string(i) + ".png", [i](const Canvas& c) { drawHair(c, i); });
    }
    for (int i = 0; i < 8; ++i) {
        add("brow/" + std::to_string(i) + ".png", [i](const Canvas& c) { drawBrow(c, i); });
    }
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 8; ++k) {
            // Shape first, then colour: 3_5.png is eye shape 3 with kAvatarColors[5], so
            // reordering that table changes what an existing name shows.
            add("eye/" + std::to_string(i) + "_" + std::to_string(k) + ".png",
                [i, k](const Canvas& c) { drawEye(c, i, k); });
        }
    }
    for (int i = 0; i < 10; ++i) {
        add("mouth/" + std::to_string(i) + ".png", [i](const Canvas& c) { drawMouth(c, i); });
    }
    for (int i = 0; i < 17; ++i) {
        add("clothes/" + std::to_string(i) + ".png", [i](const Canvas& c) { drawClothes(c, i); });
    }
}

}  // namespace assetgen
