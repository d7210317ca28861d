/*
 * Converts text between the core's UTF-8, UTF-16 and the ANSI code page. Each conversion to or
 * from a code page goes through UTF-16 with two system calls, one to measure and one to fill.
 * Where the code page is UTF-8, the bytes are simply copied. SystemErrorText builds on these to
 * turn an error code into trimmed UTF-8.
 */
#include "adapters/win32/win32_text.h"

#include <climits>

namespace brindlecot::win32 {

namespace {

// The system's conversions count in int; longer texts do not occur at this
// boundary, and are cut rather than overflowing the count.
int Length(std::size_t size) {
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// Empty input returns at once, since the system rejects a zero length. A failed measurement (0)
// gives an empty string rather than a partial one; explicit lengths mean no terminating NUL is
// read or written.
std::wstring ToWide(std::string_view text, UINT codePage) {
    if (text.empty()) {
        return {};
    }
    const int needed =
        MultiByteToWideChar(codePage, 0, text.data(), Length(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
    if (needed > 0) {
        MultiByteToWideChar(codePage, 0, text.data(), Length(text.size()), wide.data(), needed);
    }
    return wide;
}

std::string FromWide(std::wstring_view wide, UINT codePage) {
    if (wide.empty()) {
        return {};
    }
    const int needed = WideCharToMultiByte(codePage, 0, wide.data(), Length(wide.size()), nullptr,
                                           0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0) {
        WideCharToMultiByte(codePage, 0, wide.data(), Length(wide.size()), text.data(), needed,
                            nullptr, nullptr);
    }
    return text;
}

// CP_ACP counts as UTF-8 only when the process's ANSI code page is UTF-8, checked on each call.
bool IsUtf8(UINT codePage) {
    return codePage == CP_UTF8 || (codePage == CP_ACP && AnsiIsUtf8());
}

} // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
    return ToWide(utf8, CP_UTF8);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return FromWide(wide, CP_UTF8);
}

std::string AnsiFromUtf8(std::string_view utf8, UINT codePage) {
    if (IsUtf8(codePage)) {
        return std::string(utf8);
    }
    // There is no direct route between code pages: UTF-8 is widened to UTF-16 first, then narrowed
    // to the target.
    return FromWide(WideFromUtf8(utf8), codePage);
}

std::string Utf8FromAnsi(std::string_view ansi, UINT codePage) {
    if (IsUtf8(codePage)) {
        return std::string(ansi);
    }
    return Utf8FromWide(ToWide(ansi, codePage));
}

bool AnsiIsUtf8() {
    return GetACP() == CP_UTF8;
}

std::string SystemErrorText(DWORD code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? Utf8FromAnsi(std::string_view(buffer, length)) : std::string();
    LocalFree(buffer);
    // Trailing blanks and the line break go; a text of blanks alone becomes empty and falls
    // through to the numeric form.
    const auto end = text.find_last_not_of(" \t\r\n");
    text.resize(end == std::string::npos ? 0 : end + 1);
    if (text.empty()) {
        return "system error " + std::to_string(code);
    }
    return text;
}

} // namespace brindlecot::win32
