#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindlecot {

// A file opened for reading by its UTF-8 path. The C library takes the path
// as it is: on Windows through the active code page, which the program's
// manifest makes UTF-8. File streams would do instead, but they bring the
// whole locale library with them, which is most of the Windows program's
// size and a good part of its start-up.
class FileReader {
public:
    explicit FileReader(std::string_view path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // Fills `buffer`, or stops short only at the end of the file or on an
    // error; the count read.
    std::size_t Read(std::span<char> buffer);
    // The file's size as the system tells it, 0 where it cannot (a pipe);
    // the next read goes on where the last one ended. A folder may claim
    // any size.
    std::uintmax_t Size();
    // Whether a read failed (a folder, a device error).
    bool Failed() const;

private:
    std::FILE* file_ = nullptr;
};

// The whole file (a UTF-8 path); none when it cannot be read (missing, a
// path the system cannot take, larger than `maxBytes`, memory running out).
// Never throws.
std::optional<std::string>
ReadFileBytes(std::string_view path,
              std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

} // namespace brindlecot
