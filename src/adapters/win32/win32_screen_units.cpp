/*
 * Converts rectangles between twips and the system's RECTs. ScreenUnits reuses the common
 * converter at one resolution. WindowUnits converts a window's place at the system resolution and
 * its size at the window's own, so a stored place keeps its spot when the window's screen changes.
 */
#include "adapters/win32/win32_screen_units.h"

#include "adapters/win32/win32_dpi.h"

#include <algorithm>

namespace brindlecot::win32 {

// RECT and PixelRect hold the same four edges; only the type differs.
RECT ScreenUnits::ToPixels(const TwipsRect& bounds) const {
    const PixelRect rect = brindlecot::ScreenUnits::ToPixels(bounds);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TwipsRect ScreenUnits::ToTwips(const RECT& rect) const {
    return brindlecot::ScreenUnits::ToTwips(
        PixelRect{rect.left, rect.top, rect.right, rect.bottom});
}

WindowUnits::WindowUnits() : screen_(SystemDpi()), inside_(screen_) {}

RECT WindowUnits::ToPixels(const TwipsRect& bounds) const {
    const int left = screen_.ToPixelsX(bounds.left);
    const int top = screen_.ToPixelsY(bounds.top);
    // A negative width or height becomes zero, so right and bottom never come before left and top.
    return {left, top, left + std::max(inside_.ToPixelsX(bounds.width), 0),
            top + std::max(inside_.ToPixelsY(bounds.height), 0)};
}

TwipsRect WindowUnits::ToTwips(const RECT& rect) const {
    return {screen_.ToTwipsX(rect.left), screen_.ToTwipsY(rect.top),
            inside_.ToTwipsX(rect.right - rect.left), inside_.ToTwipsY(rect.bottom - rect.top)};
}

} // namespace brindlecot::win32
