#include "base/file_bytes.h"

#include <algorithm>
#include <exception>

namespace brindlecot {
namespace {

// Most files the program reads (settings, skins, desktop entries) fit in
// the first read; a longer one is read on into room of its size.
constexpr std::size_t kFirstRead = 4096;

// `count` plus one, where that stays a count.
std::uintmax_t OneMore(std::uintmax_t count) {
    return count == std::numeric_limits<std::uintmax_t>::max() ? count : count + 1;
}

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

std::uintmax_t FileReader::Size() {
    if (file_ == nullptr) {
        return 0;
    }
    const long at = std::ftell(file_);
    if (at < 0 || std::fseek(file_, 0, SEEK_END) != 0) {
        return 0;
    }
    const long end = std::ftell(file_);
    if (std::fseek(file_, at, SEEK_SET) != 0) {
        return 0;
    }
    return end > 0 ? static_cast<std::uintmax_t>(end) : 0;
}

bool FileReader::Failed() const {
    return file_ == nullptr || std::ferror(file_) != 0;
}

// Each read asks for one byte more than the file is thought to hold, so
// that a file read whole is seen to end without another round. The size
// the system gives is asked for only once a first read is full: a folder
// fails that read, and claims a size of its own.
std::optional<std::string> ReadFileBytes(std::string_view path, std::uintmax_t maxBytes) {
    try {
        FileReader file(path);
        if (!file.IsOpen()) {
            return std::nullopt;
        }
        const std::uintmax_t most = OneMore(maxBytes);
        std::string bytes;
        std::size_t filled = 0;
        std::uintmax_t room = std::min<std::uintmax_t>(kFirstRead, most);
        for (bool sized = false;; sized = true) {
            bytes.resize(static_cast<std::size_t>(room));
            filled += file.Read(std::span(bytes).subspan(filled));
            if (filled > maxBytes) {
                return std::nullopt;
            }
            if (filled < bytes.size()) {
                break; // the end of the file, or an error
            }
            const std::uintmax_t size = sized ? 0 : file.Size();
            room = std::min(size > filled ? OneMore(size) : 2 * std::uintmax_t{filled}, most);
        }
        if (file.Failed()) {
            return std::nullopt;
        }
        bytes.resize(filled);
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace brindlecot
