#pragma once

#include "ports/picture.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace brindlecot {

// The most columns one scan covers. No window is this wide (Win32 reports
// window sizes in 16 bits); the cap keeps an absurd request from producing
// billions of rectangles.
inline constexpr std::int64_t kMaxRegionColumns = std::int64_t{1} << 16;

// An allocator whose vectors leave new elements unset when they grow by
// resize() or by count, where std::allocator would clear them: the scan
// writes every rectangle of its list as soon as it has made room, and
// clearing a busy picture's million rectangles first costs a fifth of the
// scan. Copies and insertions set their elements as usual.
template <class T>
struct UnsetGrowthAllocator : std::allocator<T> {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

    template <class U>
    struct rebind {
        using other = UnsetGrowthAllocator<U>;
    };

    UnsetGrowthAllocator() = default;
    template <class U>
    UnsetGrowthAllocator(const UnsetGrowthAllocator<U>&) noexcept {}

    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        std::construct_at(place, std::forward<Args>(args)...);
    }
};

// A window's outline. Rectangles added by resize() or by count are unset
// until written.
using RegionRects = std::vector<PixelRect, UnsetGrowthAllocator<PixelRect>>;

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
RegionRects BuildWindowRegion(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, Colour keyColour, const PixelView& picture);

// The same union of pixels in fewer rectangles: rectangles with equal top and
// bottom that touch or overlap side by side become one. Platforms build a
// region from a rectangle list at a cost that grows faster than the list, and
// a skin's interior is many identical columns. Empty rectangles are dropped.
// Takes linear time on BuildWindowRegion's output, n log n on any other list.
RegionRects MergeRectangles(RegionRects rects);

} // namespace brindlecot
