// Contact sheets of the display tests' screenshots: one sheet per scene (the file name's first
// word: menu_*, city_*, round_*, ...), each picture at half size with its name under it, so a
// person can look over the whole game in a few pictures.
//
//   screenshot-sheets <screenshots folder> <sheets folder>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 5;
// Every picture is scaled to this width whatever its own, so half size holds for pictures 432
// pixels wide.
constexpr int kThumbWidth = 216;
constexpr int kGap = 12;
// Height kept below the pictures of a row for their names; the text starts 4 pixels into it.
constexpr int kCaption = 26;

// The surface is a plain pointer that copies of a Shot share; main destroys it once the scene's
// sheet has been tried.
struct Shot {
    std::string label;
    cairo_surface_t* picture;
};

// Without an underscore, find gives npos and the whole stem is the scene.
std::string sceneOf(const std::string& stem) {
    return stem.substr(0, stem.find('_'));
}

void caption(cairo_t* cr, const std::string& text, double x, double y) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans 10");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Pango counts in fractions of a pixel, hence PANGO_SCALE. Centring and shortening both work
    // against this width, and a name too long for it loses its middle.
    pango_layout_set_width(layout, kThumbWidth * PANGO_SCALE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.95);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

/// Writes one sheet; false when it cannot be written.
bool writeSheet(const std::vector<Shot>& shots, const fs::path& file) {
    int thumbHeight = 0;
    for (const Shot& shot : shots) {
        const double scale =
            static_cast<double>(kThumbWidth) / cairo_image_surface_get_width(shot.picture);
        // The tallest thumbnail sets the height of all rows, so captions line up and no picture
        // runs into the next row.
        thumbHeight = std::max(
            thumbHeight, static_cast<int>(cairo_image_surface_get_height(shot.picture) * scale));
    }
    const int columns = std::min(kColumns, static_cast<int>(shots.size()));
    // Rounds up: 7 shots give (7 + 4) / 5 = 2 rows. A full row is 5 cells of 228 pixels plus one
    // gap, 1152 pixels.
    const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
    const int cellW = kThumbWidth + kGap, cellH = thumbHeight + kCaption + kGap;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cellW + kGap, rows * cellH + kGap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // Each cell carries its gap on the right and below, and the leading kGap makes the left
        // and top margins. Index 6 falls in column 1, so x = 12 + 228 = 240.
        const double x = kGap + static_cast<double>(i % kColumns) * cellW;
        const double y = kGap + static_cast<double>(i / kColumns) * cellH;
        const double scale =
            static_cast<double>(kThumbWidth) / cairo_image_surface_get_width(shots[i].picture);
        // Save and restore confine the shift and scale to this picture; without them the caption
        // would shrink and later cells would be placed relative to this one.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, shots[i].picture, 0, 0);
        // The filter belongs to the source pattern, so it can only be set once the picture has
        // become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        caption(cr, shots[i].label, x, y + thumbHeight + 4);
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot-sheets <screenshots folder> <sheets folder>\n");
        return 2;
    }
    const fs::path in = argv[1], out = argv[2];
    std::vector<fs::path> files;
    std::error_code ec;
    // With an error code a folder that cannot be opened ends the loop at once instead of throwing,
    // and the check below reports it.
    for (const auto& entry : fs::directory_iterator(in, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    if (ec || files.empty()) {
        std::fprintf(stderr, "screenshot-sheets: no screenshots in %s (run the display tests)\n",
                     in.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting gives each sheet the same order on every run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::vector<Shot>> scenes;
    int status = 0;
    for (const fs::path& file : files) {
        cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
        // Cairo reports a failed load through the surface's status, not a null pointer, and that
        // surface is destroyed too. The other pictures still get their sheets, but the exit status
        // becomes 1.
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "screenshot-sheets: cannot read %s\n", file.c_str());
            cairo_surface_destroy(picture);
            status = 1;
            continue;
        }
        const std::string stem = file.stem().string();
        const std::string scene = sceneOf(stem);
        // The extra 1 skips the underscore: "city_night" is labelled "night". A stem that is its
        // own scene has nothing after it, and substr past its end would throw.
        const std::string label = stem == scene ? stem : stem.substr(scene.size() + 1);
        scenes[scene].push_back({label, picture});
    }
    fs::create_directories(out, ec);
    for (auto& [scene, shots] : scenes) {
        const fs::path sheet = out / (scene + ".png");
        if (writeSheet(shots, sheet)) {
            std::printf("%s (%zu pictures)\n", sheet.c_str(), shots.size());
        } else {
            std::fprintf(stderr, "screenshot-sheets: cannot write %s\n", sheet.c_str());
            status = 1;
        }
        // Released whether or not the sheet was written, since nothing draws from them any more.
        for (Shot& shot : shots) {
            cairo_surface_destroy(shot.picture);
        }
    }
    return status;
}
