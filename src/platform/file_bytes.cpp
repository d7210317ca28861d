/*
 * Converts UTF-8 paths for the file system and reads whole files in binary. Failures come back as
 * an empty optional rather than exceptions.
 */
#include "platform/file_bytes.h"

#include <exception>
#include <fstream>
#include <system_error>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

std::filesystem::path PathFromUtf8(std::string_view path) {
    // Building from char8_t makes the bytes read as UTF-8 rather than in the narrow locale
    // encoding.
    const auto* first = reinterpret_cast<const char8_t*>(path.data());
    return std::filesystem::path(std::u8string(first, first + path.size()));
}

std::optional<std::string> ReadFileBytes(std::string_view path, std::uintmax_t maxBytes) {
    try {
        const std::filesystem::path file = PathFromUtf8(path);
        std::error_code error;
        // The limit is checked only when file_size succeeds; if the size cannot be read, the file
        // is still read in full.
        if (const std::uintmax_t size = std::filesystem::file_size(file, error);
            !error && size > maxBytes) {
            return std::nullopt;
        }
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            return std::nullopt;
        }
        std::string bytes;
        std::vector<char> chunk(kReadChunk);
        while (stream) {
            stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            // The last read stops at end of file with a partial gcount, which is still appended
            // before the loop ends.
            bytes.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        }
        // End of file sets eof and fail, which is the normal finish; only bad counts as a read
        // error.
        return stream.bad() ? std::nullopt : std::optional<std::string>(std::move(bytes));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace brindlecot
