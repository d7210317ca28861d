#pragma once

#include "adapters/common/desktop_entry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::qt {

// The desktop's default applications for MIME types, as its desktop entry
// files (.desktop) describe them, and their commands written the way the
// console splits command lines.
class DesktopHandlers {
public:
    // Gives the desktop file name (such as "firefox.desktop") of the default
    // application for a MIME type, or "" when there is none.
    using DefaultQuery = std::function<std::string(const std::string& mimeType)>;

    // Asks xdg-mime, and looks in the applications folders of the XDG data
    // folders.
    DesktopHandlers();
    DesktopHandlers(DefaultQuery query, std::vector<std::string> applicationFolders);

    // The command of the default application's desktop entry (see
    // DesktopEntryCommand); nothing when there is none.
    std::optional<std::string> CommandFor(const std::string& mimeType, FileArgument file) const;

private:
    std::optional<std::string> DesktopFileOf(const std::string& desktopId) const;

    DefaultQuery query_;
    std::vector<std::string> folders_;
};

// The default application's desktop file name from `xdg-mime query default`;
// "" when xdg-mime is missing, fails or takes too long.
std::string QueryXdgMimeDefault(const std::string& mimeType);

// The applications folders of the XDG data folders, the user's first.
std::vector<std::string> ApplicationFolders();

} // namespace brindlecot::qt
