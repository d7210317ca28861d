#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brindlecot {

// A path of the file system from its UTF-8 text, as the core writes paths,
// and back: on Windows too, where the system's own paths are UTF-16.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);
// The same with "/" between folder names on every system.
std::string GenericUtf8FromPath(const std::filesystem::path& path);

} // namespace brindlecot
