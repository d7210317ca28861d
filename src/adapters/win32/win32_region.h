#pragma once

#include "ports/picture.h"

#include <windows.h>

#include <cstddef>
#include <span>

namespace brindlecot::win32 {

// A region that is exactly the union of the rectangles. The system's builder
// slows down sharply with the number of rectangles it is handed at once
// (under Wine, faster than the square of the count), so it gets a few at a
// time, and the pieces are united in balanced halves: the whole costs near
// n log n. Null when the system refuses; otherwise the caller owns it.
HRGN RegionFromRectangles(std::span<const PixelRect> rectangles);

// The most rectangles a window's region may hold. Under Wine the X11 driver
// hands the region to the X server in one request, whose length the server
// caps: on X.Org servers a region of 32,766 rectangles hangs the program and
// a longer one ends it (BadLength), measured; 32,765 was still shown. A
// little below that, for drivers that add a rectangle or two.
inline constexpr std::size_t kMostShapeRectangles = 32000;

// Gives the window this outline (the core hands it merged already). From
// then on the window owns the region. An outline whose region would exceed
// kMostShapeRectangles is shown coarser, never with a pixel of it missing.
void SetWindowShape(HWND window, std::span<const PixelRect> outline);

} // namespace brindlecot::win32
