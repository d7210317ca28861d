#pragma once

#include "ports/clock.h"

#include <windows.h>

#include <string>

namespace brindlecot::win32 {

// The local date and time in the user's formats.
class Win32Clock final : public Clock {
public:
    std::string ShortDate() const override;
    std::string TimeText() const override;
};

// One moment in the user's short date form and time form.
std::string ShortDateOf(const SYSTEMTIME& time);
std::string TimeTextOf(const SYSTEMTIME& time);

} // namespace brindlecot::win32
