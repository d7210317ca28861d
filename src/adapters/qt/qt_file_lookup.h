#pragma once

#include "ports/file_lookup.h"

#include <string>
#include <string_view>

namespace brindlecot::qt {

// An ordinary file is a regular file (a symbolic link counts as what it
// points to) whose name does not start with a dot, the mark of a hidden file.
// Wildcards are not expanded. A skin's picture names find their files as on
// Windows, where the skins are made: "\" separates folders too, and letter
// case does not count.
class QtFileLookup final : public FileLookup {
public:
    bool IsOrdinaryFile(std::string_view path) const override;
    std::string Locate(std::string_view folder, std::string_view name) const override;
};

} // namespace brindlecot::qt
