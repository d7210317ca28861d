#pragma once

#include "ports/skinned_window.h"

#include <span>

namespace brindlecot {

// Where a window at `window` goes so that it lies wholly inside one screen's
// work area: moved the shortest way into the area of the screen it overlaps
// most, or of the nearest screen when it overlaps none (the first of equals).
// Along an axis where the window is larger than that area, it starts at the
// area's start. A window already inside an area, or no area at all, stays.
// The size never changes.
TwipsRect KeptOnScreen(const TwipsRect& window, std::span<const TwipsRect> workAreas);

} // namespace brindlecot
