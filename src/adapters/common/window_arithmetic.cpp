/*
 * Small placement and caption helpers: font points to pixels, a window centred over another and
 * kept on screen, and ampersands doubled for menus.
 */
#include "adapters/common/window_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace brindlecot {
namespace {

constexpr double kPointsPerInch = 72.0;

// The nearer of `start` and `end - length` to `wanted`, never before `start`.
int KeptInside(int wanted, int length, int start, int end) {
    // Taking the min first and the max last lets start win when the window is longer than the
    // space: length 900 in 0 to 800 gives min(wanted, -100), then max with 0 gives 0.
    return std::max(std::min(wanted, end - length), start);
}

} // namespace

std::optional<int> FontPixels(double points, int pixelsPerInch) {
    // 12 points at 96 pixels per inch: 12 * 96 / 72 = 16 pixels.
    const double pixels = points * pixelsPerInch / kPointsPerInch;
    if (!std::isfinite(pixels)) {
        return std::nullopt;
    }
    // In the default rounding mode nearbyint takes a half to the even neighbour, so 10.5 gives 10.
    // Sizes below 0.5 round to zero and are refused.
    const double whole = std::nearbyint(std::min(pixels, kLargestFontPixels));
    if (whole < 1.0) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

PixelRect CentredOver(const PixelRect& over, int width, int height, const PixelRect& screen) {
    // Over 0 to 1000 with width 300 gives left 350. A window wider than over gives a negative
    // offset, and the division rounds toward zero.
    const int left = KeptInside(over.left + (over.right - over.left - width) / 2, width,
                                screen.left, screen.right);
    const int top = KeptInside(over.top + (over.bottom - over.top - height) / 2, height, screen.top,
                               screen.bottom);
    return {left, top, left + width, top + height};
}

std::string MenuCaption(std::string_view name) {
    std::string caption;
    caption.reserve(name.size());
    for (const char c : name) {
        caption += c;
        // "Save & Run" becomes "Save && Run".
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

} // namespace brindlecot
