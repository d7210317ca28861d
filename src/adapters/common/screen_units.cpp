#include "adapters/common/screen_units.h"

#include <algorithm>
#include <cmath>

namespace brindlecot {
namespace {

constexpr double kTwipsPerInch = 1440.0;

// Window coordinates beyond 16 bits wrap on some window systems (X11), so
// absurd sizes stop there.
constexpr double kLargestCoordinate = 32767.0;

// Nearest whole number, a half to the even neighbour (the default rounding
// mode), kept within what a window can take.
int WholePixels(double pixels) {
    if (std::isnan(pixels)) {
        return 0;
    }
    return static_cast<int>(
        std::nearbyint(std::clamp(pixels, -kLargestCoordinate, kLargestCoordinate)));
}

int WholeTwips(double twips) {
    return static_cast<int>(std::nearbyint(twips));
}

} // namespace

ScreenUnits::ScreenUnits(int dpiX, int dpiY) {
    if (dpiX > 0 && dpiY > 0) {
        dpiY_ = dpiY;
        perPixelX_ = kTwipsPerInch / dpiX;
        perPixelY_ = kTwipsPerInch / dpiY;
    }
}

int ScreenUnits::ToPixelsX(double twips) const {
    return WholePixels(twips / perPixelX_);
}

int ScreenUnits::ToPixelsY(double twips) const {
    return WholePixels(twips / perPixelY_);
}

int ScreenUnits::ToTwipsX(int pixels) const {
    return WholeTwips(pixels * perPixelX_);
}

int ScreenUnits::ToTwipsY(int pixels) const {
    return WholeTwips(pixels * perPixelY_);
}

PixelRect ScreenUnits::ToPixels(const TwipsRect& bounds) const {
    const int left = ToPixelsX(bounds.left);
    const int top = ToPixelsY(bounds.top);
    const int width = std::max(ToPixelsX(bounds.width), 0);
    const int height = std::max(ToPixelsY(bounds.height), 0);
    return {left, top, left + width, top + height};
}

TwipsRect ScreenUnits::ToTwips(const PixelRect& rect) const {
    return {ToTwipsX(rect.left), ToTwipsY(rect.top), ToTwipsX(rect.right - rect.left),
            ToTwipsY(rect.bottom - rect.top)};
}

} // namespace brindlecot
