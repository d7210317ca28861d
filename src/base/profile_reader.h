#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindlecot {

// A profile reader that answers as the platform's one does: it copies the
// key's value and a NUL to the start of the buffer, leaves the rest of the
// buffer untouched and returns the number of characters copied without the
// NUL. A missing file, section or key, or an empty value, copies only the
// NUL and returns 0. A value longer than the buffer allows is cut to
// buffer.size() - 1 characters. Names match regardless of ASCII letter case
// and of blanks around them; blanks around a value and one pair of
// enclosing quotes (double or single) are dropped.
std::size_t ReadProfileString(std::string_view sPath, std::string_view sSection,
                              std::string_view sKey, std::span<char> buffer);
// The same over the bytes of a file already in memory.
std::size_t ReadProfileStringText(std::string_view fileBytes, std::string_view sSection,
                                  std::string_view sKey, std::span<char> buffer);

// The trimmed value of a key in a file (a UTF-8 path), or none when the file
// cannot be read or has no such key. Never throws.
std::optional<std::string> FindIniValue(std::string_view sPath, std::string_view sSection,
                                        std::string_view sKey);
std::optional<std::string> FindIniValueText(std::string_view fileBytes, std::string_view sSection,
                                            std::string_view sKey);

// Copies a trimmed value into the buffer the way the profile reader does.
std::size_t CopyProfileValue(std::string_view value, std::span<char> buffer);

} // namespace brindlecot
