#pragma once

#include "adapters/common/screen_units.h"

#include <windows.h>

namespace brindlecot::win32 {

// Units at one resolution, with conversions to and from the system's
// rectangles.
class ScreenUnits : public brindlecot::ScreenUnits {
public:
    explicit ScreenUnits(int dpi) : brindlecot::ScreenUnits(dpi, dpi) {}

    RECT ToPixels(const TwipsRect& bounds) const;
    TwipsRect ToTwips(const RECT& rect) const;
};

// A window's units. Its place on the screen, and the pointer's, convert at
// the system's resolution, which stays put while the program runs: a stored
// place means the same spot whichever screen the window was on. Its size,
// and whatever lies within it (controls, fonts, its picture), convert at the
// resolution of the screen it is on.
class WindowUnits {
public:
    // Both at the system's resolution, until the window says otherwise.
    WindowUnits();

    void SetWindowDpi(int dpi) { inside_ = ScreenUnits(dpi); }
    int WindowDpi() const { return inside_.PixelsPerInchX(); }

    const ScreenUnits& Screen() const { return screen_; }
    const ScreenUnits& Inside() const { return inside_; }

    // A window's place and size on the screen.
    RECT ToPixels(const TwipsRect& bounds) const;
    TwipsRect ToTwips(const RECT& rect) const;

private:
    ScreenUnits screen_;
    ScreenUnits inside_;
};

} // namespace brindlecot::win32
