// The city map: the isometric land tiles, the sea behind them, the bars and counter plates, the
// city's buttons and popups, and the small icons of its counters.
#include <cmath>
#include <random>

#include "manifest.h"

namespace assetgen {

namespace {

// Single bits, so a corner tile can join two sides: NW | SW is 9, and drawTile tests each side
// with &.
enum Edge { NW = 1, NE = 2, SE = 4, SW = 8 };

// Vertex positions of the 2 : 1 diamond, grown by `grow` pixels so neighbours overlap.
void diamondPath(cairo_t* cr, double w, double h, double grow) {
    // Grows twice as far sideways as up and down, so a 2 : 1 diamond keeps its slope: 200 by 100
    // grown by 1 has half-axes 102 and 51.
    cairo_move_to(cr, w / 2, -grow);
    cairo_line_to(cr, w + grow * 2, h / 2);
    cairo_line_to(cr, w / 2, h + grow);
    cairo_line_to(cr, -grow * 2, h / 2);
    cairo_close_path(cr);
}

// Layers the tile from the ground up: grass, tufts, shore bands and slot lines inside a clip to
// the diamond, then boulders without the clip. edges is a mask of Edge bits; rocks is 0 or picks a
// stone layout from 1 to 3.
void drawTile(const Canvas& c, int edges, int rocks) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h, u = c.u;
    const Rgb grass = rgb(120, 200, 90);
    diamondPath(cr, w, h, 1.0);
    setColor(cr, grass);
    cairo_fill(cr);
    cairo_save(cr);
    // The fill used up the path, so the same diamond is built again for the clip.
    diamondPath(cr, w, h, 1.0);
    cairo_clip(cr);
    // Tufts, placed the same way on every tile so the lawn looks continuous.
    std::minstd_rand gen(rocks > 0 ? 5u : 3u);
    for (int k = 0; k < 14; ++k) {
        // Points fall anywhere in the bounding rectangle, and the clip drops those outside the
        // diamond. The fixed seed and the fully specified minstd_rand repeat the same tufts on
        // every run, as long as x is still drawn before y.
        double x = (gen() % 1000) / 1000.0 * w, y = (gen() % 1000) / 1000.0 * h;
        cairo_move_to(cr, x - u * 0.08, y);
        cairo_line_to(cr, x, y - u * 0.16);
        cairo_line_to(cr, x + u * 0.08, y);
        setColor(cr, darker(grass, 0.15), 0.8);
        cairo_set_line_width(cr, u * 0.04);
        cairo_stroke(cr);
    }
    // Outer edges of the land: a sandy shore band with a darker rim.
    struct Side {
        int flag;
        double x0, y0, x1, y1;
    };
    const Side sides[4] = {{NW, 0, h / 2, w / 2, 0},
                           {NE, w / 2, 0, w, h / 2},
                           {SE, w, h / 2, w / 2, h},
                           {SW, w / 2, h, 0, h / 2}};
    for (const Side& s : sides) {
        if ((edges & s.flag) == 0) {
            continue;
        }
        // The pen is centred on the tile's edge and the clip removes about half of it, so the 0.42
        // h sand band shows roughly 0.21 h wide and the rim 0.06 h. Round caps close the corner
        // where two bands meet.
        cairo_move_to(cr, s.x0, s.y0);
        cairo_line_to(cr, s.x1, s.y1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, rgb(240, 220, 150));
        cairo_set_line_width(cr, h * 0.42);
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(210, 180, 110));
        cairo_set_line_width(cr, h * 0.12);
        cairo_stroke(cr);
    }
    // Faint slot lines.
    diamondPath(cr, w, h, 0.0);
    setColor(cr, palette::white, 0.18);
    cairo_set_line_width(cr, u * 0.04);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Boulders, laid out differently for the row, the column and their corner.
    const double stones[3][3][3] = {{{0.3, 0.55, 0.18}, {0.52, 0.45, 0.26}, {0.72, 0.6, 0.16}},
                                    {{0.28, 0.42, 0.16}, {0.5, 0.58, 0.24}, {0.7, 0.42, 0.19}},
                                    {{0.35, 0.5, 0.2}, {0.55, 0.4, 0.3}, {0.66, 0.66, 0.18}}};
    // Guards the index below as well: rocks - 1 would be -1 for a grass tile.
    if (rocks > 0) {
        for (const auto& s : stones[rocks - 1]) {
            // A stone holds x as a share of the width, and y and radius as shares of the height.
            // Taking r from h alone keeps the wide tile from stretching it; 0.3 becomes a radius
            // of 0.39 h.
            double x = w * s[0], y = h * s[1], r = h * s[2] * 1.3;
            cairo_save(cr);
            cairo_translate(cr, x, y + r * 0.35);
            cairo_scale(cr, 1.0, 0.4);
            circle(cr, 0, 0, r * 1.1);
            cairo_restore(cr);
            setColor(cr, rgb(0, 0, 0), 0.2);
            cairo_fill(cr);
            cairo_move_to(cr, x - r, y + r * 0.3);
            cairo_curve_to(cr, x - r, y - r * 0.7, x - r * 0.2, y - r * 1.1, x + r * 0.3,
                           y - r * 0.8);
            cairo_curve_to(cr, x + r, y - r * 0.5, x + r * 1.1, y, x + r, y + r * 0.3);
            cairo_close_path(cr);
            fillShaded(cr, palette::grey, y - r, y + r * 0.3, u * 0.05);
        }
    }
}

void drawSea(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.75, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.55, 0.8);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    std::minstd_rand gen(17);
    // Each wave takes three numbers from the generator, x, y and then size, so an extra draw
    // inside the loop would move the waves after it. Half-widths range from 0.4 u to just under
    // 0.9 u.
    for (int k = 0; k < 70; ++k) {
        double x = (gen() % 1000) / 1000.0 * c.w, y = (gen() % 1000) / 1000.0 * c.h;
        double s = c.u * (0.4 + (gen() % 100) / 100.0 * 0.5);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.4, x, y - s * 0.4, x, y);
        cairo_curve_to(cr, x, y - s * 0.4, x + s * 0.5, y - s * 0.4, x + s, y);
        setColor(cr, palette::white, 0.35);
        cairo_set_line_width(cr, c.u * 0.08);
        cairo_stroke(cr);
    }
}

void drawBar(const Canvas& c, bool top) {
    cairo_t* cr = c.cr;
    double u = c.u;
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    fillShaded(cr, palette::navy, 0, c.h, 0);
    // Rounded lip on the side that faces the map.
    double y = top ? c.h - u * 0.25 : u * 0.25;
    // A top bar meets the map along its lower edge and a bottom bar along its upper one; the row
    // of dots goes on the opposite side.
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, c.w, y);
    setColor(cr, lighter(palette::blue, 0.35));
    cairo_set_line_width(cr, u * 0.18);
    cairo_stroke(cr);
    for (int k = 0; u * (0.5 + k) < c.w; ++k) {
        const double x = u * (0.5 + k);
        circle(cr, x, top ? u * 0.3 : c.h - u * 0.3, u * 0.07);
    }
    setColor(cr, palette::white, 0.25);
    cairo_fill(cr);
}

// The picture sits near the left end, centred at 0.6 of the height. With gemIcon set, a gem takes
// the place of both disc and icon, and kind has no effect.
void drawCounterPlate(const Canvas& c, Rgb base, Icon kind, bool gemIcon) {
    plate(c, base);
    double cx = c.h * 0.6, cy = c.h / 2;
    if (gemIcon) {
        gem(c.cr, cx, cy, c.h * 0.95);
        return;
    }
    circle(c.cr, cx, cy, c.h * 0.46);
    fillShaded(c.cr, base, 0, c.h, c.h * 0.05);
    icon(c.cr, kind, cx, cy, c.h * 0.66);
}

void drawPaper(const Canvas& c) {
    cairo_t* cr = c.cr;
    double u = c.u;
    cairo_save(cr);
    cairo_translate(cr, c.w / 2, c.h / 2);
    cairo_rotate(cr, -0.02);
    roundedRectPath(cr, -c.w / 2 + u * 0.2, -c.h / 2 + u * 0.2, c.w - u * 0.4, c.h - u * 0.4,
                    u * 0.2);
    setColor(cr, rgb(0, 0, 0), 0.15);
    cairo_fill(cr);
    // The same size as the shadow but 0.1 u up and left, which leaves a strip of shadow at the
    // lower right.
    roundedRectPath(cr, -c.w / 2 + u * 0.1, -c.h / 2 + u * 0.1, c.w - u * 0.4, c.h - u * 0.4,
                    u * 0.2);
    setColor(cr, palette::paper);
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline, 0.5);
    cairo_set_line_width(cr, u * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Tape at the top corners.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, c.w / 2 + s * c.w * 0.36, u * 0.35);
        cairo_rotate(cr, s * 0.6);
        // Only the path is made under the turn; opposite angles lay the strips across the two
        // corners.
        cairo_rectangle(cr, -u * 0.6, -u * 0.2, u * 1.2, u * 0.4);
        cairo_restore(cr);
        setColor(cr, rgb(250, 230, 150), 0.85);
        cairo_fill(cr);
    }
}

}  // namespace

// Registers the city's pictures with their drawers. The tables are locals, so each lambda copies
// its row instead of holding a reference that would dangle once this function returns.
void addCityPictures(Manifest& m) {
    const std::string f = "city";
    struct TileKind {
        const char* name;
        int edges;
        int rocks;  // 0 none, else the boulder layout
    };
    // Row 0 lies along the map's upper-left side, column 0 its lower-left, the last column its
    // upper-right and the last row its lower-right side.
    const TileKind tiles[] = {
        {"grass_3", 0, 0},
        {"grass_top_left", NW | SW, 0},
        {"grass_top_right", NW | NE, 0},
        {"grass_top", NW, 0},
        {"grass_bottom_left", SW | SE, 0},
        {"grass_left", SW, 0},
        {"grass_bottom_right", NE | SE, 0},
        {"grass_right", NE, 0},
        {"grass_bottom", SE, 0},
        {"rock_bottom", 0, 1},
        {"rock_bottom_right", 0, 3},
        {"rock_right", 0, 2},
    };
    for (const TileKind& t : tiles) {
        m.add(f, std::string("map_tiled/") + t.name + ".png", 4, 2,
              [t](const Canvas& c) { drawTile(c, t.edges, t.rocks); });
    }
    m.add(f, "map_background.png", 20, 20 * 16.0 / 9.0, drawSea);
    m.add(f, "map_top.png", 20, 6, [](const Canvas& c) { drawBar(c, true); });
    m.add(f, "map_bottom.png", 20, 6, [](const Canvas& c) { drawBar(c, false); });
    struct PlateKind {
        const char* path;
        Rgb colour;
        Icon icon;
        bool gemIcon;
    };
    const PlateKind plates[] = {
        {"building_count_placeholder.png", palette::orange, Icon::Building, false},
        {"population_placeholder.png", palette::green, Icon::People, false},
        {"diamond_map_placeholder.png", palette::blue, Icon::Star, true},
        {"income_map_placeholder.png", palette::purple, Icon::Plus, false},
        {"common_map_placeholder.png", palette::teal, Icon::Star, false},
    };
    for (const PlateKind& p : plates) {
        m.add(f, p.path, 8, 1.5,
              [p](const Canvas& c) { drawCounterPlate(c, p.colour, p.icon, p.gemIcon); });
    }
    struct Word {
        const char* path;
        double w, h;
        Rgb colour;
        const char* word;
        Icon lead;
    };
    const Word words[] = {
        {"btn_add_to_city.png", 9, 2.5, palette::green, "ADD TO CITY", Icon::Plus},
        {"btn_add_tower.png", 8, 3, palette::green, "PLACE", Icon::Check},
        {"btn_build_tower.png", 7, 2.5, palette::orange, "BUILD", Icon::Hammer},
        {"btn_unlock_tower.png", 7, 2.5, palette::blue, "UNLOCK", Icon::Lock},
        {"btn_destroy_building.png", 7, 2.5, palette::red, "DESTROY", Icon::Hammer},
        {"btn_confirm_yes.png", 5, 2, palette::green, "YES", Icon::Check},
        {"btn_confirm_no.png", 5, 2, palette::red, "NO", Icon::Close},
    };
    // wordButton gets the address of the icon inside the lambda's own copy of the row, so the
    // pointer is valid whenever the drawer runs.
    for (const Word& w : words) {
        m.add(f, w.path, w.w, w.h,
              [w](const Canvas& c) { wordButton(c, w.colour, w.word, &w.lead); });
    }
    m.add(f, "btn_close_popup_2.png", 3, 3,
          [](const Canvas& c) { iconButton(c, palette::red, Icon::Close); });
    m.add(f, "paper.png", 7.5, 7.0, drawPaper);
    m.add(f, "panel_build_finish_popup.png", 16, 22, [](const Canvas& c) {
        panel(c, palette::green, c.u * 3.6);
        // Centred at 1.85 u, about half of the 3.6 u given to panel, so the two numbers belong
        // together.
        text(c.cr, "TOWER COMPLETE!", c.w / 2, c.u * 1.85, c.w - c.u * 2, c.u * 2.0, palette::white,
             palette::outline);
    });
    m.add(f, "icon_population.png", 1.5, 1.5,
          [](const Canvas& c) { icon(c.cr, Icon::People, c.w / 2, c.h / 2, c.w * 0.95); });
    // The picture is 1.2857143 times as tall as wide, and the icon is stretched by the same factor
    // to suit, so both numbers must change together. Moving the origin to the centre first makes
    // the stretch even up and down.
    m.add(f, "icon_tower_floor.png", 1.4, 1.4 * 1.2857143, [](const Canvas& c) {
        cairo_save(c.cr);
        cairo_translate(c.cr, c.w / 2, c.h / 2);
        cairo_scale(c.cr, 1.0, 1.2857143);
        icon(c.cr, Icon::Floors, 0, 0, c.w * 0.95);
        cairo_restore(c.cr);
    });
}

}  // namespace assetgen
