#pragma once

#include "adapters/common/screen_units.h"

#include <windows.h>

namespace brindlecot::win32 {

// The screen's units as the system reports them, with conversions to and
// from the system's rectangles.
class ScreenUnits : public brindlecot::ScreenUnits {
public:
    ScreenUnits();

    RECT ToPixels(const TwipsRect& bounds) const;
    TwipsRect ToTwips(const RECT& rect) const;
};

} // namespace brindlecot::win32
