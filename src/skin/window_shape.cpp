#include "skin/window_shape.h"

#include "ports/environment.h"
#include "ports/picture.h"
#include "ports/skinned_window.h"
#include "skin/skin_numbers.h"
#include "skin/window_region.h"

namespace brindlecot {

// The scan covers the window's own size in pixels, whatever the size of the
// picture it shows: the persistent image is as large as the window. Merged
// rectangles give the same outline, which platforms build much faster.
void ShapeWindow(SkinnedWindow& window, const Environment& environment) {
    const TwipsRect bounds = window.Bounds();
    const std::int32_t width = RoundToInt32(bounds.width / environment.TwipsPerPixelX());
    const std::int32_t height = RoundToInt32(bounds.height / environment.TwipsPerPixelY());
    window.SetShape(MergeRectangles(
        BuildWindowRegion(0, 0, width, height, kKeyColour, window.PersistentImage())));
}

} // namespace brindlecot
