/*
 * Pictures are computed pixel by pixel: a coverage or distance formula gives the alpha, the
 * position gives the colour, and a Canvas gathers the bytes and makes the texture at the end. Rows
 * count down from the top, and distances are taken from pixel centres, half a pixel in, so that
 * shapes come out symmetrical.
 */
#include "gallery/gallery_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gallery {
namespace {

/// Straight-alpha RGBA pixels, rows top first.
class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

    // x and y must lie inside the canvas: pixel (2, 1) of one 10 wide starts at byte (1 * 10 + 2)
    // * 4 = 48. The colour is stored without being multiplied by alpha.
    void set(int x, int y, const engine::Color3B& c, float alpha) {
        uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
    }
    engine::Texture2D* texture() const {
        return engine::Texture2D::createWithPixels(pixels_.data(), width_, height_);
    }

  private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

/// Coverage of pixel (x, y) by a rectangle with corners rounded by `radius`, anti-aliased.
float roundedRectCoverage(int x, int y, int width, int height, float radius) {
    const float px = x + 0.5f;
    const float py = y + 0.5f;
    // This is the nearest point of the rectangle shrunk by the radius, which may be at most half
    // of either side for clamp to be valid. With radius 10 in a 48 square, pixel (0, 20) is 9.5
    // away and fully covered, while corner pixel (0, 0) is about 13.4 away and gets 0.
    const float cx = std::clamp(px, radius, width - radius);
    const float cy = std::clamp(py, radius, height - radius);
    const float distance = std::hypot(px - cx, py - cy);
    return std::clamp(radius - distance + 0.5f, 0.f, 1.f);
}

engine::Color3B scaled(const engine::Color3B& c, float factor) {
    const auto channel = [factor](uint8_t v) {
        // A factor above 1 can pass the byte range: 240 * 1.1 = 264 is held at 255.
        return static_cast<uint8_t>(std::clamp(v * factor, 0.f, 255.f));
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

}  // namespace

engine::Texture2D* makeMarkedTile(int side, const engine::Color3B& colour) {
    Canvas canvas(side, side);
    const float radius = side * 0.18f;
    const float dotRadius = side * 0.1f;
    const float dotCentre = side * 0.22f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float coverage = roundedRectCoverage(x, y, side, side, radius);
            engine::Color3B c = scaled(colour, 1.f - 0.45f * y / side);
            if (y > side * 0.3f && y < side * 0.42f && x > side * 0.15f && x < side * 0.85f) {
                c = engine::Color3B::white();
            }
            // Tested after the bar, so the dot stays on top where the two overlap in larger tiles.
            if (std::hypot(x + 0.5f - dotCentre, y + 0.5f - dotCentre) < dotRadius) {
                c = {255, 220, 0};
            }
            canvas.set(x, y, c, coverage);
        }
    }
    return canvas.texture();
}

engine::Texture2D* makeSoftDot(int side) {
    Canvas canvas(side, side);
    const float centre = side / 2.f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
            const float alpha = std::clamp(1.f - d, 0.f, 1.f);
            // Squaring makes the edge softer: halfway out the alpha is 0.25, not 0.5.
            canvas.set(x, y, engine::Color3B::white(), alpha * alpha);
        }
    }
    return canvas.texture();
}

engine::Texture2D* makePanel(int width, int height, int rim, const engine::Color3B& fill,
                             const engine::Color3B& border) {
    Canvas canvas(width, height);
    // The inner radius is then 2 * rim - rim = rim, which gives both curves the same centre and
    // keeps the rim equally thick round the corner. Width and height must be at least 4 * rim.
    const float radius = rim * 2.f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float outer = roundedRectCoverage(x, y, width, height, radius);
            const float inner = roundedRectCoverage(x - rim, y - rim, width - 2 * rim,
                                                    height - 2 * rim, radius - rim);
            const bool inside = x >= rim && y >= rim && x < width - rim && y < height - rim;
            const engine::Color3B shade = scaled(fill, 1.1f - 0.3f * y / height);
            // The outer coverage sets the alpha; the inner one just picks the colour, so fill
            // meets rim in a hard step.
            canvas.set(x, y, inside && inner > 0.5f ? shade : border, outer);
        }
    }
    return canvas.texture();
}

}  // namespace gallery
