#include "adapters/win32/win32_clock.h"

#include "adapters/win32/win32_text.h"

#include <string_view>

namespace brindlecot::win32 {

namespace {

// Longer than any date or time form a user can set (80 characters at most).
constexpr int kFormattedSize = 128;

SYSTEMTIME Now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
}

// The formatted text, without the terminator the count includes; empty when
// the system cannot format the moment.
std::string Formatted(const char* buffer, int count) {
    return count > 1 ? Utf8FromAnsi(std::string_view(buffer, static_cast<std::size_t>(count - 1)))
                     : std::string();
}

} // namespace

std::string ShortDateOf(const SYSTEMTIME& time) {
    char buffer[kFormattedSize] = {};
    return Formatted(buffer, GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                            buffer, kFormattedSize));
}

std::string TimeTextOf(const SYSTEMTIME& time) {
    char buffer[kFormattedSize] = {};
    return Formatted(
        buffer, GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, buffer, kFormattedSize));
}

std::string Win32Clock::ShortDate() const {
    return ShortDateOf(Now());
}

std::string Win32Clock::TimeText() const {
    return TimeTextOf(Now());
}

} // namespace brindlecot::win32
