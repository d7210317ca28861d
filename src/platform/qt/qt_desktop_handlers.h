#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::qt {

// What becomes of the file in a handler's command: "%1" (in quotes) for the
// caller to replace, or nothing, for a caller that appends the file itself.
enum class FileArgument { Placeholder, Omitted };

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

    // The command of the default application: its Exec line with the file
    // or URL field code (%f %F %u %U) as `file` says, "%%" as "%", and the
    // other field codes gone. Nothing when there is no default application,
    // when its file has no Exec line, or when it needs a terminal window.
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
