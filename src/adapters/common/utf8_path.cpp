/*
 * Converts between UTF-8 text and file system paths through char8_t strings. The library then
 * reads the bytes as UTF-8, whatever the system's narrow encoding is.
 */
#include "adapters/common/utf8_path.h"

namespace brindlecot {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    const auto* first = reinterpret_cast<const char8_t*>(utf8.data());
    return std::filesystem::path(std::u8string(first, first + utf8.size()));
}

namespace {

// Copies the char8_t units back into a plain string, byte for byte.
std::string Utf8Of(const std::u8string& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

std::string Utf8FromPath(const std::filesystem::path& path) {
    return Utf8Of(path.u8string());
}

std::string GenericUtf8FromPath(const std::filesystem::path& path) {
    return Utf8Of(path.generic_u8string());
}

} // namespace brindlecot
