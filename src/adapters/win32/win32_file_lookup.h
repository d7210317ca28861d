#pragma once

#include "ports/file_lookup.h"

#include <string>
#include <string_view>

namespace brindlecot::win32 {

// Looks a UTF-8 path up with GetFileAttributesW. Wildcards are not
// expanded: a path holding one names no file. Names are matched by the
// system itself (either separator, any letter case).
class Win32FileLookup final : public FileLookup {
public:
    bool IsOrdinaryFile(std::string_view path) const override;
    std::string Locate(std::string_view folder, std::string_view name) const override;
};

} // namespace brindlecot::win32
