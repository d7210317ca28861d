#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

class FileLookup {
public:
    virtual ~FileLookup() = default;

    // Whether the path names an ordinary file: not a folder, not hidden, not
    // a system file.
    virtual bool IsOrdinaryFile(std::string_view path) const = 0;
    // The path of the file that `name` names relative to `folder` (which
    // ends in the separator), as a skin names its pictures, by this system's
    // rules for names; the two joined when no file matches.
    virtual std::string Locate(std::string_view folder, std::string_view name) const = 0;
};

} // namespace brindlecot
