#include "adapters/common/screen_units.h"

#include <algorithm>
#include <cmath>

namespace brindlecot {
namespace {

// Window coordinates beyond 16 bits wrap on some window systems (X11), so
// absurd sizes stop there.
constexpr double kLargestCoordinate = 32767.0;

// PixelEdge's rounding (for whole twips the very same number: a product of
// whole numbers below 2^53 is exact, and so is a quotient that ends in a
// half), for twips of any kind.
int WholePixels(double twips, int dpi) {
    const double pixels = std::floor(twips * dpi / kTwipsPerInch + 0.5);
    if (std::isnan(pixels)) {
        return 0;
    }
    return static_cast<int>(std::clamp(pixels, -kLargestCoordinate, kLargestCoordinate));
}

int WholeTwips(double twips) {
    return static_cast<int>(std::nearbyint(twips));
}

} // namespace

ScreenUnits::ScreenUnits(int dpiX, int dpiY) {
    if (dpiX > 0 && dpiY > 0) {
        dpiX_ = dpiX;
        dpiY_ = dpiY;
        perPixelX_ = static_cast<double>(kTwipsPerInch) / dpiX;
        perPixelY_ = static_cast<double>(kTwipsPerInch) / dpiY;
    }
}

int ScreenUnits::ToPixelsX(double twips) const {
    return WholePixels(twips, dpiX_);
}

int ScreenUnits::ToPixelsY(double twips) const {
    return WholePixels(twips, dpiY_);
}

int ScreenUnits::ToTwipsX(int pixels) const {
    return WholeTwips(pixels * perPixelX_);
}

int ScreenUnits::ToTwipsY(int pixels) const {
    return WholeTwips(pixels * perPixelY_);
}

// Edges, not sizes: a rectangle then meets a picture scaled alike to the
// pixel.
PixelRect ScreenUnits::ToPixels(const TwipsRect& bounds) const {
    const int left = ToPixelsX(bounds.left);
    const int top = ToPixelsY(bounds.top);
    const int right = ToPixelsX(static_cast<double>(bounds.left) + bounds.width);
    const int bottom = ToPixelsY(static_cast<double>(bounds.top) + bounds.height);
    return {left, top, std::max(right, left), std::max(bottom, top)};
}

TwipsRect ScreenUnits::ToTwips(const PixelRect& rect) const {
    return {ToTwipsX(rect.left), ToTwipsY(rect.top), ToTwipsX(rect.right - rect.left),
            ToTwipsY(rect.bottom - rect.top)};
}

} // namespace brindlecot
