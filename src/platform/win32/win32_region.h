#pragma once

#include "platform/picture.h"

#include <windows.h>

#include <span>

namespace brindlecot::win32 {

// A region that is exactly the union of the rectangles. The system's builder
// slows down sharply with the number of rectangles it is handed at once
// (under Wine, faster than the square of the count), so it gets a few at a
// time, and the pieces are united in balanced halves: the whole costs near
// n log n. Null when the system refuses; otherwise the caller owns it.
HRGN RegionFromRectangles(std::span<const PixelRect> rectangles);

// Gives the window this outline (the core hands it merged already). From
// then on the window owns the region.
void SetWindowShape(HWND window, std::span<const PixelRect> outline);

} // namespace brindlecot::win32
