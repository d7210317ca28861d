#pragma once

#include "ports/file_lookup.h"

#include <string_view>

namespace brindlecot::win32 {

// Looks a UTF-8 path up with GetFileAttributesW. Wildcards are not
// expanded: a path holding one names no file.
class Win32FileLookup final : public FileLookup {
public:
    bool IsOrdinaryFile(std::string_view path) const override;
};

} // namespace brindlecot::win32
