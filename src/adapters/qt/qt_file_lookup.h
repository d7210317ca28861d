#pragma once

#include "ports/file_lookup.h"

#include <string_view>

namespace brindlecot::qt {

// An ordinary file is a regular file (a symbolic link counts as what it
// points to) whose name does not start with a dot, the mark of a hidden file.
// Wildcards are not expanded.
class QtFileLookup final : public FileLookup {
public:
    bool IsOrdinaryFile(std::string_view path) const override;
};

} // namespace brindlecot::qt
