// assetgen: draws every picture of the game, synthesises its sounds and installs its fonts.
//   assetgen <output folder> <source folder>
// Writes manifest.txt (one line per file), preload.txt (the splash's pictures, one path a line,
// for packaging the browser build), and contact sheets and scene mock-ups under _contact/
// for review.
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "fonts.h"
#include "manifest.h"
#include "scene_previews.h"
#include "sounds.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Longest side of a thumbnail, and the side of the checkerboard square behind it. The sheet cells
// are 170 × 200, so a larger value needs larger cells to leave room for the label.
constexpr int kThumb = 150;

// Result of one picture, kept at the same index as its PictureAsset. The thumbnail must live until
// the contact sheets are written; main destroys it after that.
struct Drawn {
    cairo_surface_t* thumbnail = nullptr;
    bool ok = false;
};

// One malformed line rejects the whole file: the list comes back empty, as it does when the file
// cannot be opened, and main stops on both.
std::vector<std::string> readCountryCodes(const fs::path& file) {
    std::vector<std::string> codes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Whitespace goes first so that indentation or a carriage return at the end does not fail
        // the two-letter test.
        line.erase(std::remove_if(line.begin(), line.end(), ::isspace), line.end());
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A code becomes part of a file path: only two capital letters may pass.
        bool valid = line.size() == 2 && std::isupper(static_cast<unsigned char>(line[0])) &&
                     std::isupper(static_cast<unsigned char>(line[1]));
        if (!valid) {
            std::fprintf(stderr, "assetgen: \"%s\" in %s is not a country code\n", line.c_str(),
                         file.c_str());
            return {};
        }
        codes.push_back(line);
    }
    return codes;
}

// Draws one picture, writes it and keeps a small copy for the contact sheet.
Drawn drawPicture(const PictureAsset& a, const fs::path& out) {
    // Runs on several worker threads at once, so a picture's draw function must not change state
    // shared with another.
    Drawn d;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width, a.height);
    cairo_t* cr = cairo_create(s);
    a.draw(
        Canvas{cr, static_cast<double>(a.width), static_cast<double>(a.height), a.pixelsPerUnit});
    // Cairo keeps a context's first error, so one check after drawing covers the whole picture. It
    // has to come before the context is destroyed.
    d.ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    d.ok = d.ok && cairo_surface_write_to_png(s, (out / a.path).c_str()) == CAIRO_STATUS_SUCCESS;
    // The cap of 1 keeps small pictures at their own size. An 800 × 400 picture gets scale 0.1875
    // and a 150 × 75 thumbnail; an 800 × 4 strip would get height 0.75, cut to 0, hence the lower
    // bound of 1.
    double scale = std::min(1.0, static_cast<double>(kThumb) / std::max(a.width, a.height));
    int tw = std::max(1, static_cast<int>(a.width * scale));
    int th = std::max(1, static_cast<int>(a.height * scale));
    d.thumbnail = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* t = cairo_create(d.thumbnail);
    cairo_scale(t, scale, scale);
    cairo_set_source_surface(t, s, 0, 0);
    // The filter belongs to the source pattern, which cairo_set_source_surface has just replaced,
    // so it is set after that call.
    cairo_pattern_set_filter(cairo_get_source(t), CAIRO_FILTER_GOOD);
    cairo_paint(t);
    cairo_destroy(t);
    cairo_surface_destroy(s);
    return d;
}

// Sheets of every picture on a checkerboard with its path, for a person to review.
int writeContactSheets(const std::vector<PictureAsset>& pics, std::vector<Drawn>& drawn,
                       const fs::path& dir) {
    // 70 pictures fit on a sheet, so 150 pictures give three sheets, the last with 10.
    const int cols = 10, rows = 7, cellW = 170, cellH = 200;
    const size_t perSheet = static_cast<size_t>(cols) * rows;
    int sheets = 0;
    for (size_t first = 0; first < pics.size(); first += perSheet, ++sheets) {
        cairo_surface_t* s =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
        cairo_paint(cr);
        for (size_t i = first; i < std::min(pics.size(), first + perSheet); ++i) {
            // Position within this sheet: picture 83 is on the second sheet with k = 13, so column
            // 3, row 1, and its square starts at (520, 208).
            int k = static_cast<int>(i - first);
            const int column = k % cols, row = k / cols;
            double x = column * cellW + 10, y = row * cellH + 8;
            for (int cy = 0; cy < kThumb; cy += 10) {
                for (int cx = 0; cx < kThumb; cx += 10) {
                    bool dark = ((cx + cy) / 10) % 2 == 0;
                    cairo_set_source_rgb(cr, dark ? 0.42 : 0.52, dark ? 0.44 : 0.54,
                                         dark ? 0.5 : 0.6);
                    cairo_rectangle(cr, x + cx, y + cy, 10, 10);
                    cairo_fill(cr);
                }
            }
            cairo_surface_t* t = drawn[i].thumbnail;
            int tw = cairo_image_surface_get_width(t), th = cairo_image_surface_get_height(t);
            cairo_set_source_surface(cr, t, x + (kThumb - tw) / 2.0, y + (kThumb - th) / 2.0);
            cairo_paint(cr);
            PangoLayout* layout = pango_cairo_create_layout(cr);
            PangoFontDescription* font = pango_font_description_from_string("Sans 7");
            pango_layout_set_font_description(layout, font);
            pango_font_description_free(font);
            // Pango takes widths in PANGO_SCALE units, not pixels. Wrapping by character keeps a
            // long path without spaces inside its cell.
            pango_layout_set_width(layout, (cellW - 12) * PANGO_SCALE);
            pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
            std::string label = pics[i].path + "  " + std::to_string(pics[i].width) + "×" +
                                std::to_string(pics[i].height);
            pango_layout_set_text(layout, label.c_str(), -1);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
            cairo_move_to(cr, x - 4, y + kThumb + 3);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
        cairo_destroy(cr);
        fs::path file = dir / ("sheet_" + std::to_string(sheets + 1) + ".png");
        cairo_surface_write_to_png(s, file.c_str());
        cairo_surface_destroy(s);
    }
    return sheets;
}

}  // namespace

// Returns 2 for wrong arguments and 1 for a failure. Bad input lists stop the run before anything
// is written; a picture, sound or font that fails later is only noted in `ok`, so one run reports
// them together.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <output folder> <source folder>\n");
        return 2;
    }
    const fs::path out = argv[1], source = argv[2];
    const fs::path codesFile = source / "tools/player-service/country_codes.txt";
    std::vector<std::string> codes = readCountryCodes(codesFile);
    if (codes.empty()) {
        std::fprintf(stderr, "assetgen: no usable country codes in %s\n", codesFile.c_str());
        return 1;
    }

    Manifest manifest;
    addTowerPictures(manifest);
    addCranePictures(manifest);
    addSkyPictures(manifest);
    addPlayHudPictures(manifest);
    addMenuPictures(manifest);
    addCityPictures(manifest);
    addServicePictures(manifest, codes);
    addAvatarPictures(manifest);

    // The preload list comes first in the manifest, in its order; every other picture follows.
    std::map<std::string, size_t> byPath;
    const std::vector<PictureAsset>& all = manifest.pictures();
    for (size_t i = 0; i < all.size(); ++i) {
        // emplace refuses a path already present. Two pictures with one path would otherwise be
        // written to the same file, possibly by two workers at once.
        if (!byPath.emplace(all[i].path, i).second) {
            std::fprintf(stderr, "assetgen: %s is drawn twice\n", all[i].path.c_str());
            return 1;
        }
    }
    std::vector<PictureAsset> pics;
    std::set<std::string> preloaded;
    for (const std::string& p : preloadPaths()) {
        auto it = byPath.find(p);
        if (it == byPath.end()) {
            std::fprintf(stderr, "assetgen: nothing draws the preloaded %s\n", p.c_str());
            return 1;
        }
        pics.push_back(all[it->second]);
        preloaded.insert(p);
    }
    for (const PictureAsset& a : all) {
        if (preloaded.count(a.path) == 0) {
            pics.push_back(a);
        }
    }

    std::error_code ec;
    // Folders are made before the threads start, because writing a PNG does not create its folder.
    fs::create_directories(out / "_contact", ec);
    for (const PictureAsset& a : pics) {
        fs::create_directories((out / a.path).parent_path(), ec);
    }
    fs::create_directories(out / "sounds", ec);

    // Sounds are synthesised on their own thread while the pictures are drawn.
    std::vector<SoundAsset> sounds;
    bool soundsOk = true;
    // `sounds` and `soundsOk` belong to this thread until it is joined; nothing else may read them
    // before then.
    std::thread soundThread([&] {
        sounds = synthesiseSounds();
        for (const SoundAsset& s : sounds) {
            // writeMp3 stands left of && so that the remaining sounds are still written after one
            // has failed.
            soundsOk = writeMp3((out / s.path).string(), s.samples, s.loops ? 128 : 96) && soundsOk;
        }
    });

    // Sized up front: each worker fills only the slots it claims, so no lock is needed as long as
    // the vector is not resized.
    std::vector<Drawn> drawn(pics.size());
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown; one worker is then used.
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker, and a worker that finishes
            // early simply takes the next picture.
            for (size_t i = next++; i < pics.size(); i = next++) {
                drawn[i] = drawPicture(pics[i], out);
            }
        });
    }
    for (std::thread& t : pool) {
        t.join();
    }
    soundThread.join();

    bool ok = soundsOk;
    for (size_t i = 0; i < pics.size(); ++i) {
        if (!drawn[i].ok) {
            std::fprintf(stderr, "assetgen: could not write %s\n", pics[i].path.c_str());
            ok = false;
        }
    }
    std::vector<FontAsset> fonts = installFonts(out);
    for (const FontAsset& f : fonts) {
        if (!f.ok) {
            std::fprintf(stderr, "assetgen: could not install %s from %s\n", f.path.c_str(),
                         f.source.c_str());
            ok = false;
        }
    }

    std::ofstream list(out / "manifest.txt");
    list << "# kind path: png width height | mp3 sample-rate frames once|loop | ttf\n";
    for (const PictureAsset& a : pics) {
        list << "png " << a.path << ' ' << a.width << ' ' << a.height << '\n';
    }
    for (const SoundAsset& s : sounds) {
        list << "mp3 " << s.path << ' ' << kSampleRate << ' ' << s.samples.size() << ' '
             << (s.loops ? "loop" : "once") << '\n';
    }
    for (const FontAsset& f : fonts) {
        list << "ttf " << f.path << '\n';
    }
    // Closing flushes the file, and a failed flush marks the stream, which the return value tests.
    list.close();

    std::ofstream preloadList(out / "preload.txt");
    for (const std::string& p : preloadPaths()) {
        preloadList << p << '\n';
    }
    preloadList.close();

    // The sheets need the thumbnails destroyed below, and the scene previews read the finished
    // PNGs back from `out`, so both come after the workers are joined.
    int sheets = writeContactSheets(pics, drawn, out / "_contact");
    writeScenePreviews(out, out / "_contact");
    for (Drawn& d : drawn) {
        cairo_surface_destroy(d.thumbnail);
    }
    std::printf("assetgen: %zu pictures, %zu sounds, %zu fonts, %d contact sheets in %s\n",
                pics.size(), sounds.size(), fonts.size(), sheets, out.c_str());
    return ok && list ? 0 : 1;
}
