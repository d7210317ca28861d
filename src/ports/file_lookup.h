#pragma once

#include <string_view>

namespace brindlecot {

class FileLookup {
public:
    virtual ~FileLookup() = default;

    // Whether the path names an ordinary file: not a folder, not hidden, not
    // a system file.
    virtual bool IsOrdinaryFile(std::string_view path) const = 0;
};

} // namespace brindlecot
