#pragma once

#include "adapters/common/application_files.h"

#include <span>
#include <string>
#include <string_view>

namespace brindlecot {

// Whether a file's first bytes are a shell link's (.lnk) header: its size,
// 0x4C, and the shell link class.
bool IsShellLinkHeader(std::string_view firstBytes);

// The shortcuts (.lnk, letter case ignored) in `folders` (Start menu
// folders, the user's first) and their subfolders, each named by its file
// name without the extension: a folder's in the order of their paths below
// it. Files that cannot be read, are over 1 MiB or are no shell link are
// passed over.
GatheredApplications GatherShortcuts(std::span<const std::string> folders);

} // namespace brindlecot
