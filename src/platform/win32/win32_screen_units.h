#pragma once

#include "platform/skinned_window.h"

#include <windows.h>

namespace brindlecot::win32 {

// The core places windows in twips; the system in pixels. The factors are
// the screen's, read once: the program is DPI-unaware, so they never change
// while it runs.
class ScreenUnits {
public:
    ScreenUnits();

    double TwipsPerPixelX() const { return perPixelX_; }
    double TwipsPerPixelY() const { return perPixelY_; }
    int PixelsPerInchY() const { return dpiY_; }

    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;
    int ToTwipsX(int pixels) const;
    int ToTwipsY(int pixels) const;

    RECT ToPixels(const TwipsRect& bounds) const;
    TwipsRect ToTwips(const RECT& rect) const;

private:
    int dpiY_ = 96;
    double perPixelX_ = 15.0;
    double perPixelY_ = 15.0;
};

} // namespace brindlecot::win32
