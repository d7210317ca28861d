#pragma once

#include "ports/picture.h"
#include "ports/skinned_window.h"

namespace brindlecot {

// The core places windows in twips; window systems in pixels. The factors
// come from the screen's logical resolution, read once: skins are scaled as
// a whole by the system, so they never change while the program runs.
class ScreenUnits {
public:
    static constexpr int kStandardDpi = 96;

    ScreenUnits() = default;
    // A resolution the screen does not report (zero or less) counts as the
    // standard one.
    ScreenUnits(int dpiX, int dpiY);

    double TwipsPerPixelX() const { return perPixelX_; }
    double TwipsPerPixelY() const { return perPixelY_; }
    int PixelsPerInchY() const { return dpiY_; }

    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;
    int ToTwipsX(int pixels) const;
    int ToTwipsY(int pixels) const;

    // Sizes below zero become empty.
    PixelRect ToPixels(const TwipsRect& bounds) const;
    TwipsRect ToTwips(const PixelRect& rect) const;

private:
    int dpiY_ = kStandardDpi;
    double perPixelX_ = 15.0;
    double perPixelY_ = 15.0;
};

} // namespace brindlecot
