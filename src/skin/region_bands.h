#pragma once

#include "ports/picture.h"

#include <span>
#include <vector>

namespace brindlecot {

// The union of the rectangles, within `clip`, as bands from the top: each
// band is a run of rows holding disjoint, non-touching rectangles sorted from
// the left, and a band equal to the one just above it and touching it
// lengthens that one instead. This is the form window systems keep regions
// in, so a platform can take the list in one call without sorting it again.
std::vector<PixelRect> BandedRectangles(std::span<const PixelRect> rectangles,
                                        const PixelRect& clip);

} // namespace brindlecot
