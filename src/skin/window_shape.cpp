#include "skin/window_shape.h"

#include "ports/picture.h"
#include "ports/skinned_window.h"
#include "skin/window_region.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace brindlecot {
namespace {

std::int32_t PixelsOf(int twips, int dpi) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(PixelEdge(twips, dpi), std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The scan covers the window's own size in pixels, whatever the size of the
// picture it shows: the persistent image is as large as the window. Merged
// rectangles give the same outline, which platforms build much faster.
void ShapeWindow(SkinnedWindow& window) {
    const TwipsRect bounds = window.Bounds();
    const int dpi = window.PixelsPerInch();
    window.SetShape(MergeRectangles(BuildWindowRegion(0, 0, PixelsOf(bounds.width, dpi),
                                                      PixelsOf(bounds.height, dpi), kKeyColour,
                                                      window.PersistentImage())));
}

} // namespace brindlecot
