/*
 * Packs pictures onto atlas pages in shelves, tallest first. One pass drops what cannot fit and
 * sums the area, a sort sets the order, and a last pass places each picture left to right, opening
 * a new shelf or page when needed. Results are stored under the original index, so sorting does
 * not disturb the caller's order.
 */
#include "engine/render/atlas_layout.h"

#include <algorithm>

namespace engine {

AtlasLayout layOutAtlas(const std::vector<PictureSize>& sizes, int border, int maxSide) {
    AtlasLayout layout;
    layout.placements.resize(sizes.size());
    std::vector<std::size_t> order;
    double area = 0.0;
    int widest = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int w = sizes[i].width + 2 * border;
        const int h = sizes[i].height + 2 * border;
        // A skipped picture keeps its default page of -1, so callers must check for that.
        if (sizes[i].width <= 0 || sizes[i].height <= 0 || w > maxSide || h > maxSide) {
            continue;
        }
        order.push_back(i);
        area += static_cast<double>(w) * h;
        widest = std::max(widest, w);
    }
    std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) {
        return sizes[a].height > sizes[b].height;
    });
    // About square: a power of two wide enough for the area (shelves waste some), capped.
    int width = 1;
    // Four 100x100 pictures with border 1 give an area of 41616, or about 49939 with the
    // allowance: 128 squared is too small, so the width becomes 256.
    while (width < maxSide && (width < widest || static_cast<double>(width) * width < area * 1.2)) {
        width *= 2;
    }
    width = std::min(width, maxSide);

    int x = 0;
    int y = 0;
    int shelf = 0;
    int page = -1;
    for (std::size_t i : order) {
        const int w = sizes[i].width + 2 * border;
        const int h = sizes[i].height + 2 * border;
        if (page >= 0 && x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Heights never grow along a shelf, so a page can only overflow just after a shelf was
        // closed, when y is already the used height.
        if (page < 0 || y + h > maxSide) {
            if (page >= 0) {
                layout.pageHeights.back() = y;
            }
            ++page;
            layout.pageWidths.push_back(width);
            layout.pageHeights.push_back(0);
            x = 0;
            y = 0;
            shelf = 0;
        }
        layout.placements[i] = {page, x + border, y + border};
        x += w;
        shelf = std::max(shelf, h);
    }
    if (page >= 0) {
        layout.pageHeights.back() = y + shelf;
    }
    return layout;
}

}  // namespace engine
