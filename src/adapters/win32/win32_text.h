#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Text at the boundary between the core (UTF-8) and the system: UTF-16 for
// the wide functions, the ANSI code page for the "A" functions. Every
// conversion takes the whole text, embedded NULs included, and replaces what
// the target cannot hold instead of failing.
namespace brindlecot::win32 {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The code page the "A" functions speak: the process's ANSI code page
// (UTF-8 where the application manifest can set it) unless given.
std::string AnsiFromUtf8(std::string_view utf8, UINT codePage = CP_ACP);
std::string Utf8FromAnsi(std::string_view ansi, UINT codePage = CP_ACP);

// Whether the ANSI code page is UTF-8, so that the conversions above are
// copies.
bool AnsiIsUtf8();

// The system's description of an error code (GetLastError), in UTF-8 and
// without the line break it ends in; the code itself when the system has no
// text for it.
std::string SystemErrorText(DWORD code);

} // namespace brindlecot::win32
