#pragma once

#include "ports/user_files.h"

#include <string>
#include <string_view>

namespace brindlecot::win32 {

// The user's roaming application data folder, with a folder of the
// program's own in it. The settings themselves are in the registry.
class Win32UserFiles final : public UserFiles {
public:
    std::string Folder() const override;
    // CopyFileW told to fail on an existing file.
    std::string CopyToNewFile(std::string_view from, std::string_view to) override;
};

} // namespace brindlecot::win32
