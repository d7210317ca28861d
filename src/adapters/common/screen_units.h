#pragma once

#include "ports/picture.h"
#include "ports/skinned_window.h"

namespace brindlecot {

// The core places windows in twips; window systems in pixels. One
// ScreenUnits converts at one resolution: a screen's, or the one a window is
// drawn at.
class ScreenUnits {
public:
    static constexpr int kStandardDpi = kDesignDpi;

    ScreenUnits() = default;
    // A resolution the screen does not report (zero or less) counts as the
    // standard one.
    ScreenUnits(int dpiX, int dpiY);

    double TwipsPerPixelX() const { return perPixelX_; }
    double TwipsPerPixelY() const { return perPixelY_; }
    int PixelsPerInchX() const { return dpiX_; }
    int PixelsPerInchY() const { return dpiY_; }

    // The pixel edge PixelEdge gives, within what a window can take.
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;
    int ToTwipsX(int pixels) const;
    int ToTwipsY(int pixels) const;

    // Each edge where PixelEdge puts it; sizes below zero become empty.
    PixelRect ToPixels(const TwipsRect& bounds) const;
    TwipsRect ToTwips(const PixelRect& rect) const;

private:
    int dpiX_ = kStandardDpi;
    int dpiY_ = kStandardDpi;
    double perPixelX_ = kTwipsPerDesignPixel;
    double perPixelY_ = kTwipsPerDesignPixel;
};

} // namespace brindlecot
