#pragma once

#include <string>
#include <string_view>

namespace brindlecot::win32 {

// UTF-8 <-> UTF-16 for the controls, which are Unicode windows whatever the
// process's ANSI code page is. Invalid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

} // namespace brindlecot::win32
