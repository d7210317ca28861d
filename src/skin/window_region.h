#pragma once

#include "platform/picture.h"

#include <cstdint>
#include <vector>

namespace brindlecot {

// The most columns one scan covers. No window is this wide (Win32 reports
// window sizes in 16 bits); the cap keeps an absurd request from producing
// billions of rectangles.
inline constexpr std::int64_t kMaxRegionColumns = std::int64_t{1} << 16;

// The outline of a window showing `picture` at its top-left corner: every
// pixel of exactly `keyColour` is cut out (a pixel's top byte is not part of
// its colour). The picture is scanned column by column,
// from x = left while x < right - left + 1, and each column from y = top while
// y < bottom - top + 1; every vertical run of other pixels becomes a one-pixel
// wide rectangle. Rectangles come column by column from the left, and top to
// bottom within a column. A run may reach one row past the row limit.
//
// Positions outside the picture never match the key colour, so the scan's
// extra column and rows beyond the picture stay in the shape. For a window,
// pass left = top = 0 and its size in pixels: the extra column and rows then
// lie outside it, and the visible outline is exactly the non-key pixels.
//
// Any arguments are safe: a scan covers at most kMaxRegionColumns columns
// from `left`, and its limits are held low enough that every edge fits in
// 32 bits.
std::vector<PixelRect> BuildWindowRegion(std::int32_t left, std::int32_t top, std::int32_t right,
                                         std::int32_t bottom, Colour keyColour,
                                         const PixelView& picture);

// The same union of pixels in fewer rectangles: rectangles with equal top and
// bottom that touch or overlap side by side become one. Platforms build a
// region from a rectangle list at a cost that grows faster than the list, and
// a skin's interior is many identical columns. Empty rectangles are dropped.
// Takes linear time on BuildWindowRegion's output, n log n on any other list.
std::vector<PixelRect> MergeRectangles(std::vector<PixelRect> rects);

} // namespace brindlecot
