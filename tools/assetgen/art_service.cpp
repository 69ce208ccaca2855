// The online service's screens: studio logo, record icon, loading ring, leaderboard and profile
// editor pieces, alert box, rank medals and one flag per country code the service hands out.
#include <cmath>

#include "manifest.h"

namespace assetgen {

namespace {

// Scale handed to Manifest::add as its last argument for the service's pictures. The studio logo
// and the record icon leave it out and so take whatever add uses by default.
constexpr double su = kServicePixelsPerUnit;

// The canvas is treated as a square of side h for the sun, with the rest left for the name. At the
// registered 16 by 6 units the sun is centred at x = 3u and both words at 6u + 5u = 11u. Their
// widths of 9.4u and 6.4u keep them from reaching back into the square.
void drawStudioLogo(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, cx = c.h * 0.5, cy = c.h / 2;
    // A stylised orange sun over waves, then the studio's name.
    circle(cr, cx, cy, c.h * 0.4);
    fillShaded(cr, palette::orange, cy - c.h * 0.4, cy + c.h * 0.4, u * 0.1);
    for (int k = 0; k < 2; ++k) {
        double y = cy + c.h * (0.05 + 0.14 * k);
        // Each wave line starts 0.36h left of the sun's centre and is made of four arches of
        // 0.18h, so it ends 0.36h to the right. The three offset pairs of a relative curve all
        // count from the point where that arch begins, so the last pair alone sets how far the pen
        // moves on.
        cairo_move_to(cr, cx - c.h * 0.36, y);
        for (int i = 0; i < 4; ++i) {
            cairo_rel_curve_to(cr, c.h * 0.05, -c.h * 0.06, c.h * 0.13, -c.h * 0.06, c.h * 0.18, 0);
        }
        setColor(cr, palette::white);
        cairo_set_line_width(cr, u * 0.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    text(cr, "ORVANE", c.h + (c.w - c.h) / 2, c.h * 0.38, c.w - c.h * 1.1, c.h * 0.42,
         palette::white, palette::deepOrange, 0.06);
    text(cr, "STUDIO", c.h + (c.w - c.h) / 2, c.h * 0.75, c.w - c.h * 1.6, c.h * 0.2,
         rgb(255, 200, 150), palette::outline, 0.04);
}

// The disc takes its radius from the width and its centre from the height. On the 3 by 4 unit card
// the centre is at 1.68u and the radius 1.14u, so it spans 0.54u to 2.82u and ends above the dark
// strip, which starts at 3.2u. A card of other proportions could make the two overlap.
void drawRecordIcon(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u, lw = u * 0.08;
    box(cr, lw, lw, c.w - 2 * lw, c.h - 2 * lw, u * 0.5, palette::deepOrange, lw);
    circle(cr, c.w / 2, c.h * 0.42, c.w * 0.38);
    fillShaded(cr, palette::cream, c.h * 0.42 - c.w * 0.38, c.h * 0.42 + c.w * 0.38, lw);
    roundedRectPath(cr, u * 0.2, c.h * 0.8, c.w - u * 0.4, c.h * 0.17, u * 0.25);
    setColor(cr, palette::outline, 0.55);
    cairo_fill(cr);
    icon(cr, Icon::Trophy, c.w * 0.16, c.h * 0.14, u * 0.8);
}

// A faint full circle with a bright three-quarter arc over it. The radius of 0.38w plus half the
// line width reaches 0.43w, less than half the canvas, so turning the picture about its centre
// cuts nothing off.
void drawLoadingRing(const Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w * 0.38;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    circle(cr, cx, cy, r);
    setColor(cr, rgb(0, 200, 230), 0.25);
    cairo_set_line_width(cr, c.w * 0.1);
    cairo_stroke(cr);
    // cairo_arc first draws a line from the current point, if there is one, so the path has to be
    // empty here. The line width and round caps set above still apply to the second stroke,
    // because stroking clears the path but not the drawing state.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, -kPi / 2, kPi);
    setColor(cr, rgb(0, 220, 250));
    cairo_stroke(cr);
}

// A tab or button face that may be stretched as nine slices: flat colour, rounded ends.
void drawTab(const Canvas& c, Rgb base, double leftRadius, double rightRadius) {
    // The radii are fractions of the inner height h, so 0.5 gives a half-round end and each end
    // can have its own shape. On a picture 1.2u high, m is 0.06u and h is 1.08u: 0.5 means a
    // radius of 0.54u and 0.15 one of 0.162u. Above 0.5 the two arcs at one end would overlap.
    cairo_t* cr = c.cr;
    double m = c.h * 0.05, h = c.h - 2 * m, w = c.w - 2 * m;
    cairo_new_sub_path(cr);
    // Y grows downward, so rising angles run clockwise: top right, bottom right, bottom left, top
    // left. cairo_arc joins each corner to the previous one with a straight line, which supplies
    // the edges. In another order those lines would cross the shape.
    cairo_arc(cr, m + w - rightRadius * h, m + rightRadius * h, rightRadius * h, -kPi / 2, 0);
    cairo_arc(cr, m + w - rightRadius * h, m + h - rightRadius * h, rightRadius * h, 0, kPi / 2);
    cairo_arc(cr, m + leftRadius * h, m + h - leftRadius * h, leftRadius * h, kPi / 2, kPi);
    cairo_arc(cr, m + leftRadius * h, m + leftRadius * h, leftRadius * h, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    fillShaded(cr, base, m, m + h, c.h * 0.05);
}

void drawCell(const Canvas& c, Rgb base, bool mine) {
    cairo_t* cr = c.cr;
    double m = c.u * 0.06;
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, c.u * 0.3);
    fillShaded(cr, base, 0, c.h, c.u * 0.05);
    if (mine) {
        roundedRectPath(cr, m * 3, m * 3, c.w - 6 * m, c.h - 6 * m, c.u * 0.25);
        setColor(cr, palette::deepOrange);
        cairo_set_line_width(cr, c.u * 0.06);
        cairo_stroke(cr);
    }
}

// rank counts from 0 and indexes the three metals, so it must be 0, 1 or 2. The number written on
// the medal is rank + 1.
void drawMedal(const Canvas& c, int rank) {
    cairo_t* cr = c.cr;
    const Rgb metal[3] = {rgb(250, 200, 40), rgb(200, 205, 215), rgb(215, 140, 80)};
    double cx = c.w / 2, cy = c.h * 0.56, r = c.w * 0.36;
    // The ribbon narrows from 1.6r at the top edge to 0.4r at the star's centre. It is drawn first
    // so that the star hides its lower end.
    cairo_move_to(cr, cx - r * 0.8, 0);
    cairo_line_to(cr, cx - r * 0.2, cy);
    cairo_line_to(cr, cx + r * 0.2, cy);
    cairo_line_to(cr, cx + r * 0.8, 0);
    cairo_close_path(cr);
    fillShaded(cr, palette::blue, 0, cy, c.w * 0.03);
    star(cr, cx, cy, r, r * 0.82, 12);
    fillShaded(cr, metal[rank], cy - r, cy + r, c.w * 0.04);
    text(cr, std::to_string(rank + 1), cx, cy, r, r * 1.0, palette::white,
         darker(metal[rank], 0.5));
}

// Weights are relative shares: {1, 2, 1} totals 4 and gives bands of 0.25, 0.5 and 0.25. The
// weight iterator moves on once per colour with no end check, so there must be at least as many
// weights as colours.
void stripes(cairo_t* cr, double w, double h, bool vertical, std::initializer_list<Rgb> colours,
             std::initializer_list<double> weights) {
    double total = 0;
    for (double x : weights) {
        total += x;
    }
    double at = 0;
    auto wt = weights.begin();
    for (Rgb col : colours) {
        double size = *wt++ / total;
        // The extra pixel makes neighbouring bands overlap, so rounding leaves no gap between
        // them. The next band paints over it, and after the last band drawFlag's clip cuts it off.
        if (vertical) {
            cairo_rectangle(cr, at * w, 0, size * w + 1, h);
        } else {
            cairo_rectangle(cr, 0, at * h, w, size * h + 1);
        }
        setColor(cr, col);
        cairo_fill(cr);
        at += size;
    }
}

// Both bars take their thickness from the height, so they match on a flag that is wider than tall.
// The upright is centred at 0.3w. Calling it twice gives a bordered cross: white at 0.3 under blue
// at 0.15 leaves 0.075h of white on each side.
void nordicCross(cairo_t* cr, double w, double h, Rgb colour, double thickness) {
    setColor(cr, colour);
    cairo_rectangle(cr, w * 0.3 - h * thickness / 2, 0, h * thickness, h);
    cairo_rectangle(cr, 0, h / 2 - h * thickness / 2, w, h * thickness);
    cairo_fill(cr);
}

// cairo_paint fills the whole clip area, so the caller's clip decides how far the blue reaches.
// The diagonals come first because the upright cross has to cover them where they meet.
void unionJack(cairo_t* cr, double w, double h) {
    const Rgb blue = rgb(1, 33, 105), red = rgb(200, 16, 46);
    setColor(cr, blue);
    cairo_paint(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, h * 0.2);
    // Keeping the path lets the same diagonals be stroked again in red. The white is 0.2h wide and
    // the red 0.07h, which leaves a white border of 0.065h on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, red);
    cairo_set_line_width(cr, h * 0.07);
    cairo_stroke(cr);
    cairo_rectangle(cr, w / 2 - h * 0.17, 0, h * 0.34, h);
    cairo_rectangle(cr, 0, h / 2 - h * 0.17, w, h * 0.34);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 - h * 0.1, 0, h * 0.2, h);
    cairo_rectangle(cr, 0, h / 2 - h * 0.1, w, h * 0.2);
    setColor(cr, red);
    cairo_fill(cr);
}

void filledStar(cairo_t* cr, double x, double y, double r, Rgb colour, double rotation = 0) {
    star(cr, x, y, r, r * 0.4, 5, rotation);
    setColor(cr, colour);
    cairo_fill(cr);
}

// Simplified national flags in the house style; an unknown code gets a plain flag with its name.
void drawFlag(const Canvas& c, const std::string& code) {
    // Each branch paints edge to edge and leaves the rounded corners to the clip set here. The
    // shading and the outline after the chain are shared by all the flags, so a new country needs
    // just its own branch.
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    cairo_save(cr);
    roundedRectPath(cr, 1, 1, w - 2, h - 2, h * 0.1);
    cairo_clip(cr);
    const Rgb red = rgb(210, 30, 45), white = palette::white, blue = rgb(20, 60, 160),
              green = rgb(0, 140, 70), yellow = rgb(255, 205, 0), black = rgb(20, 20, 20);
    // Codes are compared exactly, so a lower-case "us" would fall through to the plain grey flag.
    if (code == "US") {
        for (int k = 0; k < 13; ++k) {
            // Of the 13 stripes the even ones are red, so the first and the last are red. The blue
            // corner is 7/13 of the height and ends exactly where the seventh stripe does.
            cairo_rectangle(cr, 0, k * h / 13, w, h / 13 + 1);
            setColor(cr, k % 2 ? white : red);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, 0, w * 0.42, h * 7 / 13);
        setColor(cr, rgb(40, 50, 120));
        cairo_fill(cr);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                circle(cr, w * (0.05 + 0.08 * x), h * (0.07 + 0.13 * y), h * 0.025);
            }
        }
        setColor(cr, white);
        cairo_fill(cr);
    } else if (code == "GB") {
        unionJack(cr, w, h);
    } else if (code == "DE") {
        stripes(cr, w, h, false, {black, red, yellow}, {1, 1, 1});
    } else if (code == "FR") {
        stripes(cr, w, h, true, {blue, white, red}, {1, 1, 1});
    } else if (code == "ES") {
        stripes(cr, w, h, false, {red, yellow, red}, {1, 2, 1});
    } else if (code == "IT") {
        stripes(cr, w, h, true, {green, white, red}, {1, 1, 1});
    } else if (code == "NL") {
        stripes(cr, w, h, false, {red, white, blue}, {1, 1, 1});
    } else if (code == "SE") {
        setColor(cr, rgb(0, 100, 170));
        cairo_paint(cr);
        nordicCross(cr, w, h, yellow, 0.22);
    } else if (code == "NO") {
        setColor(cr, red);
        cairo_paint(cr);
        nordicCross(cr, w, h, white, 0.3);
        nordicCross(cr, w, h, blue, 0.15);
    } else if (code == "PL") {
        stripes(cr, w, h, false, {white, red}, {1, 1});
    } else if (code == "BR") {
        setColor(cr, green);
        cairo_paint(cr);
        cairo_move_to(cr, w * 0.5, h * 0.1);
        cairo_line_to(cr, w * 0.92, h * 0.5);
        cairo_line_to(cr, w * 0.5, h * 0.9);
        cairo_line_to(cr, w * 0.08, h * 0.5);
        cairo_close_path(cr);
        setColor(cr, yellow);
        cairo_fill(cr);
        circle(cr, w / 2, h / 2, h * 0.22);
        setColor(cr, rgb(30, 40, 120));
        cairo_fill(cr);
    } else if (code == "MX") {
        stripes(cr, w, h, true, {green, white, red}, {1, 1, 1});
        circle(cr, w / 2, h / 2, h * 0.13);
        setColor(cr, rgb(140, 90, 40));
        cairo_fill(cr);
    } else if (code == "CA") {
        stripes(cr, w, h, true, {red, white, red}, {1, 2, 1});
        star(cr, w / 2, h * 0.52, h * 0.3, h * 0.14, 7);
        setColor(cr, red);
        cairo_fill(cr);
    } else if (code == "JP") {
        setColor(cr, white);
        cairo_paint(cr);
        circle(cr, w / 2, h / 2, h * 0.28);
        setColor(cr, rgb(190, 0, 40));
        cairo_fill(cr);
    } else if (code == "KR") {
        setColor(cr, white);
        cairo_paint(cr);
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2, h * 0.24, kPi, 2 * kPi);
        setColor(cr, rgb(200, 16, 46));
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, h * 0.24, 0, kPi);
        setColor(cr, rgb(0, 52, 120));
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            // Points are transformed as they enter the path, and the path is not part of the state
            // that save and restore handle. The four turned bars therefore stay in place after
            // each restore and are filled together after the loop.
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, kPi / 4 + k * kPi / 2);
            cairo_rectangle(cr, h * 0.33, -h * 0.1, h * 0.1, h * 0.2);
            cairo_restore(cr);
        }
        setColor(cr, black);
        cairo_fill(cr);
    } else if (code == "CN") {
        setColor(cr, rgb(222, 41, 16));
        cairo_paint(cr);
        filledStar(cr, w * 0.17, h * 0.28, h * 0.16, yellow);
        for (int k = 0; k < 4; ++k) {
            // Stars 0 and 3 stand at 0.32w and stars 1 and 2 at 0.37w, which bends the column into
            // an arc around the large star. Using k as the rotation tilts each one differently.
            filledStar(cr, w * (0.32 + (k % 3 == 0 ? 0 : 0.05)), h * (0.12 + 0.1 * k), h * 0.05,
                       yellow, k);
        }
    } else if (code == "IN") {
        stripes(cr, w, h, false, {rgb(255, 153, 51), white, rgb(19, 136, 8)}, {1, 1, 1});
        circle(cr, w / 2, h / 2, h * 0.12);
        setColor(cr, rgb(0, 0, 128));
        cairo_set_line_width(cr, h * 0.03);
        cairo_stroke(cr);
    } else if (code == "VN") {
        setColor(cr, rgb(218, 37, 29));
        cairo_paint(cr);
        filledStar(cr, w / 2, h * 0.54, h * 0.3, yellow);
    } else if (code == "AU") {
        setColor(cr, rgb(0, 0, 139));
        cairo_paint(cr);
        // The clip is set before the scaling, so its rectangle is in full-size coordinates. It is
        // needed because unionJack paints everything the clip allows. The restore removes both
        // clip and scale before the stars are placed.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, w / 2, h / 2);
        cairo_clip(cr);
        cairo_scale(cr, 0.5, 0.5);
        unionJack(cr, w, h);
        cairo_restore(cr);
        filledStar(cr, w * 0.25, h * 0.75, h * 0.12, white);
        filledStar(cr, w * 0.75, h * 0.25, h * 0.07, white);
        filledStar(cr, w * 0.65, h * 0.55, h * 0.07, white);
        filledStar(cr, w * 0.85, h * 0.5, h * 0.07, white);
        filledStar(cr, w * 0.75, h * 0.82, h * 0.07, white);
    } else if (code == "TR") {
        setColor(cr, rgb(227, 10, 23));
        cairo_paint(cr);
        circle(cr, w * 0.38, h / 2, h * 0.25);
        setColor(cr, white);
        cairo_fill(cr);
        // The crescent is a white disc partly covered by one in the field's colour. At the 4:3
        // flag size the shift of 0.05w is about 0.067h, so the cover reaches 0.267h right of the
        // white disc's centre, past its 0.25h radius, and the crescent opens to the right.
        circle(cr, w * 0.43, h / 2, h * 0.2);
        setColor(cr, rgb(227, 10, 23));
        cairo_fill(cr);
        filledStar(cr, w * 0.62, h / 2, h * 0.12, white, -0.3);
    } else {
        setColor(cr, palette::grey);
        cairo_paint(cr);
        text(cr, code, w / 2, h / 2, w * 0.8, h * 0.5, palette::white, palette::outline);
    }
    // Light from the top left, as on every other picture.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this gives up just the one
    // created here.
    cairo_pattern_destroy(g);
    // The clip has to go before the outline is stroked, or it would cut away the outer half of the
    // line. cairo_clip also emptied the path, so the rounded rectangle is built again.
    cairo_restore(cr);
    roundedRectPath(cr, 1, 1, w - 2, h - 2, h * 0.1);
    setColor(cr, palette::outline, 0.6);
    cairo_set_line_width(cr, h * 0.04);
    cairo_stroke(cr);
}

void drawTextfield(const Canvas& c) {
    cairo_t* cr = c.cr;
    double m = c.h * 0.06;
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, c.h * 0.3);
    setColor(cr, rgb(200, 120, 60));
    cairo_fill_preserve(cr);
    setColor(cr, darker(rgb(200, 120, 60), 0.3));
    cairo_set_line_width(cr, c.h * 0.05);
    cairo_stroke(cr);
    // A faint dark strip along the top edge makes the field look sunken.
    roundedRectPath(cr, m * 2, m * 2, c.w - 4 * m, c.h * 0.25, c.h * 0.12);
    setColor(cr, rgb(0, 0, 0), 0.12);
    cairo_fill(cr);
}

// The margin of 0.03w is half the line width of 0.06w, so the border's outer edge falls exactly on
// the canvas edge. Change the two together, or the border is cut off or leaves a gap.
void drawBoxFrame(const Canvas& c, Rgb base) {
    cairo_t* cr = c.cr;
    double m = c.w * 0.03;
    roundedRectPath(cr, m, m, c.w - 2 * m, c.h - 2 * m, c.w * 0.15);
    setColor(cr, lighter(base, 0.6));
    cairo_fill_preserve(cr);
    setColor(cr, base);
    cairo_set_line_width(cr, c.w * 0.06);
    cairo_stroke(cr);
}

}  // namespace

// Registers each picture with its path, its size in units and the function that draws it. The
// paths are the names the pictures are known by, so changing one here means changing whatever
// loads it.
void addServicePictures(Manifest& m, const std::vector<std::string>& countryCodes) {
    const std::string f = "service";
    const std::string g = "tov_service/gui/";
    m.add(f, "tov_service/orvane_studio_logo_color.png", 16, 6, drawStudioLogo);
    m.add(f, "tov_service/player_record_icon.png", 3, 4, drawRecordIcon);
    m.add(f, "tov_service/loading_cyan.png", 2, 2, drawLoadingRing, su);
    m.add(
        f, "tov_service/btn_back.png", 1, 1,
        [](const Canvas& c) { icon(c.cr, Icon::ArrowLeft, c.w / 2, c.h / 2, c.w * 0.9); }, su);
    m.add(
        f, "tov_service/default_avatar.png", 1, 1,
        [](const Canvas& c) {
            circle(c.cr, c.w / 2, c.h / 2, c.w * 0.46);
            fillShaded(c.cr, palette::white, 0, c.h, c.w * 0.04);
            icon(c.cr, Icon::People, c.w / 2, c.h / 2, c.w * 0.7, palette::orange);
        },
        su);
    m.add(
        f, g + "account_setting_popup_bg.png", 9, 16.5,
        [](const Canvas& c) { panel(c, palette::deepOrange, c.u * 4.5); }, su);
    // The editor's light inner panel: its corners round inside the frame's.
    m.add(
        f, g + "account_setting_inner_bg.png", 8.5, 11.5,
        [](const Canvas& c) {
            // The path lies 0.04u in and half the line is 0.03u, so the outline just fits on the
            // canvas.
            roundedRectPath(c.cr, c.u * 0.04, c.u * 0.04, c.w - c.u * 0.08, c.h - c.u * 0.08,
                            c.u * 0.7);
            setColor(c.cr, palette::cream);
            cairo_fill_preserve(c.cr);
            setColor(c.cr, palette::outline, 0.35);
            cairo_set_line_width(c.cr, c.u * 0.06);
            cairo_stroke(c.cr);
        },
        su);
    // Stands at an end of the editor's tab strip while more tabs lie beyond it.
    m.add(
        f, g + "tab_strip_more.png", 0.7, 1,
        [](const Canvas& c) {
            roundedRectPath(c.cr, c.w * 0.06, c.h * 0.06, c.w * 0.88, c.h * 0.88, c.w * 0.3);
            setColor(c.cr, palette::outline, 0.75);
            cairo_fill(c.cr);
            icon(c.cr, Icon::ArrowRight, c.w / 2, c.h / 2, c.w * 0.7);
        },
        su);
    m.add(
        f, g + "alert_bg.png", 8, 6,
        [](const Canvas& c) { panel(c, palette::deepOrange, c.u * 1.6); }, su);
    m.add(
        f, g + "avatar_box.png", 3.5, 3.5,
        [](const Canvas& c) { drawBoxFrame(c, palette::deepOrange); }, su);
    m.add(
        f, g + "avatar_preview_box.png", 3, 3,
        [](const Canvas& c) { drawBoxFrame(c, palette::orange); }, su);
    m.add(
        f, g + "btn_edit.png", 1, 1,
        [](const Canvas& c) { iconButton(c, palette::blue, Icon::Pencil); }, su);
    m.add(
        f, g + "btn_green.png", 3, 1, [](const Canvas& c) { buttonFace(c, palette::green); }, su);
    m.add(
        f, g + "btn_red.png", 3, 1, [](const Canvas& c) { buttonFace(c, palette::red); }, su);
    m.add(
        f, g + "btn_leaderboard.png", 4.2, 1.2,
        [](const Canvas& c) { drawTab(c, palette::deepOrange, 0.5, 0.5); }, su);
    // At 8.4 units this is as wide as the left and right tabs together, 4.2 units each. Those two
    // have round outer ends and nearly square inner ones, so they meet in the middle.
    m.add(
        f, g + "btn_leaderboard_bg.png", 8.4, 1.2,
        [](const Canvas& c) { drawTab(c, rgb(200, 120, 60), 0.5, 0.5); }, su);
    m.add(
        f, g + "btn_leaderboard_left.png", 4.2, 1.2,
        [](const Canvas& c) { drawTab(c, rgb(255, 195, 120), 0.5, 0.15); }, su);
    m.add(
        f, g + "btn_leaderboard_right.png", 4.2, 1.2,
        [](const Canvas& c) { drawTab(c, rgb(255, 195, 120), 0.15, 0.5); }, su);
    m.add(
        f, g + "btn_part_bg.png", 2.25, 2.25,
        [](const Canvas& c) { drawBoxFrame(c, rgb(230, 170, 110)); }, su);
    m.add(
        f, g + "btn_part_bg_sel.png", 2.25, 2.25,
        [](const Canvas& c) { drawBoxFrame(c, palette::deepOrange); }, su);
    m.add(
        f, g + "leaderboard_cell.png", 9, 2,
        [](const Canvas& c) { drawCell(c, rgb(255, 236, 202), false); }, su);
    m.add(
        f, g + "leaderboard_cell_mine.png", 9, 2,
        [](const Canvas& c) { drawCell(c, rgb(255, 250, 170), true); }, su);
    m.add(
        f, g + "self_record_cell_2.png", 9.5, 4,
        [](const Canvas& c) { drawCell(c, palette::deepOrange, false); }, su);
    m.add(
        f, g + "part_scroll_bg.png", 8, 8,
        [](const Canvas& c) { drawCell(c, rgb(255, 215, 160), false); }, su);
    m.add(f, g + "textfield_bg.png", 5.25, 1, drawTextfield, su);
    for (int r = 0; r < 3; ++r) {
        m.add(
            f, g + "rank_" + std::to_string(r + 1) + ".png", 1, 1,
            [r](const Canvas& c) { drawMedal(c, r); }, su);
    }
    // The position in this table becomes the number in the file name, so reordering the colours
    // changes what each btn_color picture shows.
    const Rgb avatarColors[8] = {rgb(57, 57, 57),   rgb(255, 110, 46),  rgb(140, 65, 223),
                                 rgb(224, 51, 51),  rgb(255, 239, 102), rgb(49, 187, 49),
                                 rgb(239, 82, 156), rgb(47, 199, 249)};
    for (int i = 0; i < 8; ++i) {
        Rgb col = avatarColors[i];
        for (bool selected : {false, true}) {
            m.add(
                f, g + "btn_color_" + std::to_string(i) + (selected ? "_sel" : "") + ".png", 1, 1,
                [col, selected](const Canvas& c) {
                    circle(c.cr, c.w / 2, c.h / 2, c.w * 0.4);
                    fillShaded(c.cr, col, 0, c.h, c.w * 0.05);
                    if (selected) {
                        // The ring covers 0.425w to 0.495w from the centre, just inside the canvas
                        // edge at 0.5w.
                        circle(c.cr, c.w / 2, c.h / 2, c.w * 0.46);
                        setColor(c.cr, palette::white);
                        cairo_set_line_width(c.cr, c.w * 0.07);
                        cairo_stroke(c.cr);
                        icon(c.cr, Icon::Check, c.w / 2, c.h / 2, c.w * 0.5);
                    }
                },
                su);
        }
    }
    const char* tabs[6] = {"hair", "body", "brow", "eye", "mouth", "clothes"};
    for (const char* tab : tabs) {
        std::string word = tab;
        for (char& ch : word) {
            // std::toupper is undefined for negative values other than EOF, which a plain char may
            // hold, hence the cast to unsigned char. The file name keeps the lower-case word:
            // "hair" gives btn_part_hair.png with HAIR written on it.
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        for (bool selected : {false, true}) {
            m.add(
                f, g + "btn_part_" + tab + (selected ? "_sel" : "") + ".png", 2.5, 1,
                [word, selected](const Canvas& c) {
                    drawTab(c, selected ? palette::deepOrange : rgb(255, 195, 120), 0.4, 0.4);
                    text(c.cr, word, c.w / 2, c.h * 0.5, c.w * 0.8, c.h * 0.45, palette::white,
                         selected ? darker(palette::deepOrange, 0.5) : rgb(200, 120, 60));
                },
                su);
        }
    }
    // The code is used unchanged as the file name and is captured by value, so the drawing
    // function does not depend on the caller's list.
    for (const std::string& code : countryCodes) {
        m.add(
            f, "tov_service/flags/" + code + ".png", 1, 0.75,
            [code](const Canvas& c) { drawFlag(c, code); }, su);
    }
}

}  // namespace assetgen
