/*
 * Builds test pictures in memory, row-major with one Pixel per pixel at index y * width + x, where
 * every pixel meant to be see-through holds PixelOf(kKeyColour). RealisticSkin paints a gradient,
 * keys out the pixels past its rounded corners or inside an elliptical hole, and then lets
 * CutOutText key out rows of short strokes. Checkerboard keys every other pixel. AsShownAt runs a
 * finished picture through ScaledLength and DrawPicture into a new buffer of the scaled size.
 */
#pragma once

// Pictures for the window-shape benchmarks: skin-like outlines of any size
// and a magenta checkerboard, the worst case for a shape.

#include "ports/picture.h"
#include "skin/scaled_picture.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace brindlecot::bench {

// The rectangle is clipped to the picture, so parts past any edge are skipped; with left -3 and
// width 5, only columns 0 and 1 are keyed.
inline void CutOut(Picture& picture, int left, int top, int width, int height) {
    for (int y = std::max(top, 0); y < std::min(top + height, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, picture.width); ++x) {
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = PixelOf(kKeyColour);
        }
    }
}

// The point is clamped into the rectangle inset by radius, and the pixel is cut only if it lies
// more than radius from that clamped point; with radius 3, pixel (0, 0) clamps to (3, 3), 9 + 9 =
// 18 > 9, so it is cut.
inline bool OutsideRoundedCorner(int x, int y, int width, int height, int radius) {
    const int cx = std::clamp(x, radius, width - 1 - radius);
    const int cy = std::clamp(y, radius, height - 1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius;
}

inline bool InsideHole(int x, int y, int width, int height) {
    // The hole is an ellipse centred at 75% of the width and 40% of the height, with half-axes of
    // 8% of the width and 15% of the height.
    const double dx = (x - width * 0.75) / (width * 0.08);
    const double dy = (y - height * 0.4) / (height * 0.15);
    return dx * dx + dy * dy < 1.0;
}

// A line of letter-like cut-outs: each glyph a few random strokes.
inline void CutOutText(Picture& picture, std::mt19937& random) {
    // Glyphs are at least 5 pixels high; at 201 x 31 that gives 5 high, 3 wide, with the baseline
    // at row 23.
    const int glyphHeight = std::max(5, picture.height / 20);
    const int glyphWidth = glyphHeight * 2 / 3;
    const int baseline = picture.height * 3 / 4;
    std::uniform_int_distribution<int> strokes(2, 4);
    // Offsets run up to glyphHeight - 2, so a 2-row horizontal bar stays within the glyph's
    // height.
    std::uniform_int_distribution<int> place(0, glyphHeight - 2);
    for (int left = picture.width / 10; left + glyphWidth < picture.width * 6 / 10;
         left += glyphWidth + 2) {
        for (int stroke = strokes(random); stroke > 0; --stroke) {
            const int along = place(random);
            if (stroke % 2 == 0) {
                CutOut(picture, left, baseline - glyphHeight + along, glyphWidth, 2);
            } else {
                CutOut(picture, left + along * glyphWidth / glyphHeight, baseline - glyphHeight, 2,
                       glyphHeight);
            }
        }
    }
}

// Rounded corners, a hole and a line of cut-out text over a gradient.
inline Picture RealisticSkin(int width, int height) {
    Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
    // Radius is a tenth of the shorter side but at least 3: 3 for 201 x 31, 108 for 1920 x 1080.
    const int radius = std::max(3, std::min(width, height) / 10);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool cut = OutsideRoundedCorner(x, y, width, height, radius) ||
                             InsideHole(x, y, width, height);
            // Only the low 8 bits of x and y are added, so the gradient repeats every 256 pixels.
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                cut ? PixelOf(kKeyColour) : 0x203040 + (x & 0xFFu) + ((y & 0xFFu) << 8);
        }
    }
    // The fixed seed gives the same strokes on each call.
    std::mt19937 random(2026);
    CutOutText(picture, random);
    return picture;
}

// Even x + y is keyed, so no two side-by-side or stacked pixels are both kept.
inline Picture Checkerboard(int width, int height) {
    Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                (x + y) % 2 == 0 ? PixelOf(kKeyColour) : 0x808080;
        }
    }
    return picture;
}

// A picture as a window at `dpi` shows it.
inline Picture AsShownAt(const Picture& picture, int dpi) {
    Picture shown{ScaledLength(picture.width, dpi), ScaledLength(picture.height, dpi), {}};
    // The buffer is sized before DrawPicture writes width * height pixels into it.
    shown.pixels.resize(static_cast<std::size_t>(shown.width) * shown.height);
    DrawPicture(&picture, dpi, 0, {shown.pixels.data(), shown.width, shown.height, shown.width});
    return shown;
}

} // namespace brindlecot::bench
