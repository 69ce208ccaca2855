// Drawing vocabulary shared by every picture family: the palette, rounded shapes with the soft
// outline and top light of our flat cartoon look, buttons, panels, icons and fitted text.
// Coordinates are Cairo's (pixels, y down); `u` is the picture's pixels per layout unit.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

/// Builds a colour from 8-bit channels.
constexpr Rgb rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}

Rgb lighter(Rgb c, double amount);
Rgb darker(Rgb c, double amount);
Rgb mix(Rgb a, Rgb b, double t);

namespace palette {
constexpr Rgb outline = rgb(46, 42, 74);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb cream = rgb(255, 236, 202);
constexpr Rgb paper = rgb(250, 244, 226);
constexpr Rgb orange = rgb(255, 140, 40);
constexpr Rgb deepOrange = rgb(255, 113, 34);
constexpr Rgb yellow = rgb(255, 206, 46);
constexpr Rgb gold = rgb(248, 180, 30);
constexpr Rgb red = rgb(236, 72, 72);
constexpr Rgb green = rgb(92, 196, 72);
constexpr Rgb leaf = rgb(64, 160, 70);
constexpr Rgb blue = rgb(54, 162, 233);
constexpr Rgb navy = rgb(40, 60, 120);
constexpr Rgb purple = rgb(150, 90, 220);
constexpr Rgb pink = rgb(240, 110, 170);
constexpr Rgb teal = rgb(40, 190, 180);
constexpr Rgb grey = rgb(150, 156, 170);
constexpr Rgb stone = rgb(178, 170, 160);
constexpr Rgb brown = rgb(150, 96, 60);
constexpr Rgb sky = rgb(145, 220, 250);
constexpr Rgb diamond = rgb(70, 200, 255);
}  // namespace palette

/// One picture being drawn: the Cairo context, its pixel size and its pixels per layout unit.
struct Canvas {
    cairo_t* cr;
    double w, h;
    double u;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
/// Fills the current path with a top-lit vertical gradient of `base` and strokes the soft outline.
void fillShaded(cairo_t* cr, Rgb base, double top, double bottom, double lineWidth);
/// A rounded box in the house style: shaded fill, soft outline, a light band along the top.
void box(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, double lineWidth);
/// A glossy button face filling the canvas (minus a margin), with a darker lip at the bottom.
void buttonFace(const Canvas& c, Rgb base, double radiusFactor = 0.5);
/// A round glossy button face.
void roundButtonFace(const Canvas& c, Rgb base);
/// A popup panel: deep body and header band (`headerHeight` pixels) in shades of `header`.
void panel(const Canvas& c, Rgb header, double headerHeight);
/// A dark translucent plate for counters.
void plate(const Canvas& c, Rgb base);

/// Draws `text` centred on (cx, cy), shrunk to fit `maxW` × `maxH`, with an outline.
void text(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH,
          Rgb fill, Rgb stroke, double strokeFraction = 0.12);

void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0.0);
/// A cut gem, the game's diamond currency, fitting a size × size box centred on (cx, cy).
void gem(cairo_t* cr, double cx, double cy, double size);

enum class Icon {
    Home,
    Back,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Close,
    Play,
    Pause,
    Gear,
    Star,
    Trophy,
    ArrowLeft,
    ArrowRight,
    Check,
    Lock,
    Mail,
    Exit,
    More,
    Leaderboard,
    Theme,
    Help,
    Target,
    Snail,
    Gift,
    Wheel,
    Pencil,
    People,
    Floors,
    Building,
    Hammer,
    Plus,
    Video,
    Question
};
/// Draws a white icon with a dark outline, fitting a size × size box centred on (cx, cy).
void icon(cairo_t* cr, Icon kind, double cx, double cy, double size, Rgb fill = palette::white);

/// A wide button carrying a word, with an optional icon before it.
void wordButton(const Canvas& c, Rgb base, const std::string& word, const Icon* leading = nullptr);
/// A round button carrying an icon.
void iconButton(const Canvas& c, Rgb base, Icon kind);
/// The tapping hand of the tap hints, its box's top-left corner at (x, y).
void tapHand(cairo_t* cr, double x, double y, double size);
/// A title drawn as a picture: big outlined letters on a ribbon.
void titleRibbon(const Canvas& c, Rgb ribbon, const std::string& word);

}  // namespace assetgen
