#pragma once

#include "ports/picture.h"

#include <cstddef>

namespace brindlecot {

// Pixels someone else owns, to draw into: rows from the top, `stride`
// pixels apart.
struct PixelCanvas {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// How many screen pixels `designPixels` of a picture take at `dpi`.
int ScaledLength(int designPixels, int dpi);

// Draws what a skinned window shows into `canvas`: `background` everywhere,
// and over it, from the top-left corner, `picture` (none: nothing) scaled
// from the 96 pixels per inch it is drawn for to `dpi`. Every pixel drawn
// takes the top byte of `background`, which some image formats need set.
//
// Each picture pixel's edges fall where PixelEdge puts them, so the picture
// meets the window's controls and size to the pixel. A screen pixel is the
// key colour exactly when the picture pixel whose span holds it is: the
// outline keeps its hard edges at any scale. Whole factors repeat each pixel.
// Elsewhere a screen pixel that is kept takes the average of the picture
// pixels under it, weighted by the area each covers, leaving out key-colour
// pixels: lines keep their weight without the uneven widths of plain
// repetition, and no kept pixel is ever magenta or a blend with it.
void DrawPicture(const Picture* picture, int dpi, Pixel background, const PixelCanvas& canvas);

} // namespace brindlecot
