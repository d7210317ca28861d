#include "base/file_bytes.h"

#include <exception>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

} // namespace

FileReader::FileReader(std::string_view path) {
    // The C library reads a path up to its first NUL: a path holding one
    // names another file, so it opens nothing.
    if (path.find('\0') == std::string_view::npos) {
        file_ = std::fopen(std::string(path).c_str(), "rb");
    }
}

FileReader::~FileReader() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::size_t FileReader::Read(std::span<char> buffer) {
    return file_ != nullptr ? std::fread(buffer.data(), 1, buffer.size(), file_) : 0;
}

bool FileReader::Failed() const {
    return file_ == nullptr || std::ferror(file_) != 0;
}

std::optional<std::string> ReadFileBytes(std::string_view path, std::uintmax_t maxBytes) {
    try {
        FileReader file(path);
        if (!file.IsOpen()) {
            return std::nullopt;
        }
        std::string bytes;
        std::vector<char> chunk(kReadChunk);
        while (const std::size_t count = file.Read(chunk)) {
            if (count > maxBytes - bytes.size()) {
                return std::nullopt;
            }
            bytes.append(chunk.data(), count);
        }
        return file.Failed() ? std::nullopt : std::optional<std::string>(std::move(bytes));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace brindlecot
