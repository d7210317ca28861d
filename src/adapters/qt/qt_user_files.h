#pragma once

#include "ports/user_files.h"

#include <string>
#include <string_view>

namespace brindlecot::qt {

// The folder that holds the settings file (Brindlecot under the XDG config
// folder, as QSettings finds it).
class QtUserFiles final : public UserFiles {
public:
    std::string Folder() const override;
    // Through a temporary file in the target's folder, renamed into place only
    // while no file has that name: never half a file, never a replaced one.
    std::string CopyToNewFile(std::string_view from, std::string_view to) override;
};

} // namespace brindlecot::qt
