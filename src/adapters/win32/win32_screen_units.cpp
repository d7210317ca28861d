#include "adapters/win32/win32_screen_units.h"

namespace brindlecot::win32 {
namespace {

brindlecot::ScreenUnits ReadScreenUnits() {
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return {};
    }
    const brindlecot::ScreenUnits units(GetDeviceCaps(screen, LOGPIXELSX),
                                        GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return units;
}

} // namespace

ScreenUnits::ScreenUnits() : brindlecot::ScreenUnits(ReadScreenUnits()) {}

RECT ScreenUnits::ToPixels(const TwipsRect& bounds) const {
    const PixelRect rect = brindlecot::ScreenUnits::ToPixels(bounds);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TwipsRect ScreenUnits::ToTwips(const RECT& rect) const {
    return brindlecot::ScreenUnits::ToTwips(
        PixelRect{rect.left, rect.top, rect.right, rect.bottom});
}

} // namespace brindlecot::win32
