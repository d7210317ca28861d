#pragma once

#include "ports/picture.h"
#include "skin/window_region.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <vector>

namespace brindlecot {

// Failure messages show rectangles as (left, top, right, bottom).
inline void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace brindlecot

namespace brindlecot::test {

inline bool RectContains(const PixelRect& r, std::int64_t x, std::int64_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

inline bool RegionContains(std::span<const PixelRect> rects, std::int64_t x, std::int64_t y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const PixelRect& r) { return RectContains(r, x, y); });
}

// Rectangles of random place and size (the same for the same count),
// overlapping, touching and some empty.
inline std::vector<PixelRect> ScatteredRectangles(int count) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> corner(-3, 40);
    std::uniform_int_distribution<int> side(0, 6);
    std::vector<PixelRect> rects;
    for (int i = 0; i < count; ++i) {
        const int left = corner(random);
        const int top = corner(random);
        rects.push_back({left, top, left + side(random), top + side(random)});
    }
    return rects;
}

// The smallest rectangle holding every non-empty rectangle of the list.
inline PixelRect BoundingBox(std::span<const PixelRect> rects) {
    PixelRect box{
        std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
    for (const PixelRect& r : rects) {
        if (r.left < r.right && r.top < r.bottom) {
            box = {std::min(box.left, r.left), std::min(box.top, r.top),
                   std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
        }
    }
    return box.left < box.right ? box : PixelRect{};
}

// How many rectangles cover each pixel of `frame`, row by row. Meant for
// small frames.
inline std::vector<int> CoverageCounts(std::span<const PixelRect> rects, const PixelRect& frame) {
    const std::int64_t width = std::max(0, frame.right - frame.left);
    const std::int64_t height = std::max(0, frame.bottom - frame.top);
    std::vector<int> counts(static_cast<std::size_t>(width * height));
    for (const PixelRect& r : rects) {
        for (std::int64_t y = std::max(r.top, frame.top); y < std::min(r.bottom, frame.bottom);
             ++y) {
            for (std::int64_t x = std::max(r.left, frame.left); x < std::min(r.right, frame.right);
                 ++x) {
                ++counts[static_cast<std::size_t>((y - frame.top) * width + (x - frame.left))];
            }
        }
    }
    return counts;
}

// Whether each pixel of `frame` is covered, row by row.
inline std::vector<bool> CoveredPixels(std::span<const PixelRect> rects, const PixelRect& frame) {
    const std::vector<int> counts = CoverageCounts(rects, frame);
    std::vector<bool> covered(counts.size());
    std::transform(counts.begin(), counts.end(), covered.begin(), [](int n) { return n > 0; });
    return covered;
}

// The window-shape scan done the slow, literal way: one column at a time,
// one pixel at a time, anything outside the picture not the key colour.
// A yardstick for small arguments only.
inline RegionRects LiteralRegionScan(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom, Colour keyColour,
                                     const PixelView& picture) {
    const auto isKey = [&](std::int64_t x, std::int64_t y) {
        const bool inside =
            !picture.Empty() && x >= 0 && x < picture.width && y >= 0 && y < picture.height;
        return inside && picture.ColourAt(static_cast<int>(x), static_cast<int>(y)) == keyColour;
    };
    const std::int64_t columnLimit = std::int64_t{right} - left + 1;
    const std::int64_t rowLimit = std::int64_t{bottom} - top + 1;
    RegionRects rects;
    for (std::int64_t x = left; x < columnLimit; ++x) {
        for (std::int64_t y = top; y < rowLimit; ++y) {
            if (isKey(x, y)) {
                continue;
            }
            const std::int64_t start = y;
            while (!isKey(x, y + 1)) {
                ++y;
                if (y == rowLimit) {
                    break;
                }
            }
            rects.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(start),
                             static_cast<std::int32_t>(x + 1), static_cast<std::int32_t>(y + 1)});
        }
    }
    return rects;
}

} // namespace brindlecot::test
