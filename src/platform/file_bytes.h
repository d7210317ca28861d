#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

// A UTF-8 path as the file system takes it (wide on Windows).
std::filesystem::path PathFromUtf8(std::string_view path);

// The whole file (a UTF-8 path); none when it cannot be read (missing, a
// path the system cannot take, larger than `maxBytes`, memory running out).
// Never throws.
std::optional<std::string>
ReadFileBytes(std::string_view path,
              std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

} // namespace brindlecot
