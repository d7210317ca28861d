/*
 * Chooses a work area for a window and clamps its position into it, using 64-bit edge arithmetic.
 * Spans give each rectangle's extent on one axis. Overlap, Gap and their products rank the areas
 * by shared surface, and by distance when none is shared. KeptOnScreen returns the window
 * unchanged when any area already contains it; otherwise it clamps each axis into the chosen area
 * with KeptInside.
 */
#include "controls/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace brindlecot {
namespace {

// 64 bits: twips of a few large screens multiply beyond 32.
using Area = std::int64_t;

struct Span {
    Area start;
    Area end;
};

Span Horizontal(const TwipsRect& rect) {
    // The end is added in 64 bits, so left + width cannot overflow int.
    return {rect.left, Area{rect.left} + rect.width};
}

Span Vertical(const TwipsRect& rect) {
    return {rect.top, Area{rect.top} + rect.height};
}

Area Overlap(Span a, Span b) {
    // Apart spans give a negative difference, clamped to 0; example: [0,100) and [50,200) overlap
    // by 50.
    return std::max<Area>(0, std::min(a.end, b.end) - std::max(a.start, b.start));
}

// How far apart two spans lie; 0 when they touch or overlap.
Area Gap(Span a, Span b) {
    // Example: [0,100) and [150,200) lie 50 apart; at most one of the two differences is positive.
    return std::max<Area>({0, b.start - a.end, a.start - b.end});
}

Area SharedArea(const TwipsRect& a, const TwipsRect& b) {
    return Overlap(Horizontal(a), Horizontal(b)) * Overlap(Vertical(a), Vertical(b));
}

Area SquaredDistance(const TwipsRect& a, const TwipsRect& b) {
    const Area x = Gap(Horizontal(a), Horizontal(b));
    const Area y = Gap(Vertical(a), Vertical(b));
    return x * x + y * y;
}

bool Inside(const TwipsRect& window, const TwipsRect& area) {
    // Inside when all of the window's surface is shared; a window of zero width or height has
    // surface 0, so it counts as inside any area.
    return SharedArea(window, area) == Area{window.width} * window.height;
}

// The nearest start that keeps `length` inside the span; its start when it
// cannot fit.
int KeptInside(int start, int length, Span area) {
    // Example: area [0,1000), length 300, start 800 gives last 700, so 700; with length 1200, last
    // is -200 and the max gives 0.
    const Area last = area.end - length;
    return static_cast<int>(std::max(std::min(Area{start}, last), area.start));
}

const TwipsRect& BestArea(const TwipsRect& window, std::span<const TwipsRect> workAreas) {
    // Needs at least one area; KeptOnScreen returns before calling with none. The strict
    // comparisons keep the first of equals.
    const TwipsRect* best = &workAreas.front();
    for (const TwipsRect& area : workAreas) {
        const Area shared = SharedArea(window, area);
        const Area bestShared = SharedArea(window, *best);
        if (shared > bestShared ||
            (shared == 0 && bestShared == 0 &&
             SquaredDistance(window, area) < SquaredDistance(window, *best))) {
            best = &area;
        }
    }
    return *best;
}

} // namespace

TwipsRect KeptOnScreen(const TwipsRect& window, std::span<const TwipsRect> workAreas) {
    const bool fits = std::any_of(workAreas.begin(), workAreas.end(),
                                  [&](const TwipsRect& area) { return Inside(window, area); });
    // With no areas, any_of is false, so the empty check is what keeps BestArea from reading
    // front().
    if (workAreas.empty() || fits) {
        return window;
    }
    const TwipsRect& area = BestArea(window, workAreas);
    TwipsRect placed = window;
    placed.left = KeptInside(window.left, window.width, Horizontal(area));
    placed.top = KeptInside(window.top, window.height, Vertical(area));
    return placed;
}

} // namespace brindlecot
