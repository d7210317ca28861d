#pragma once

#include "platform/picture.h"

#include <windows.h>

#include <span>

namespace brindlecot::win32 {

// A region that is the union of the rectangles, built in one call. The
// system's builder slows down sharply with the number of rectangles, so hand
// it few. Null when the system refuses; otherwise the caller owns it.
HRGN RegionFromRectangles(std::span<const PixelRect> rectangles);

} // namespace brindlecot::win32
