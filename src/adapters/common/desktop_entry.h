#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

// What becomes of the file in a desktop application's command: "%1" (in
// quotes) for the caller to replace, or nothing, for a caller that appends
// the file itself.
enum class FileArgument { Placeholder, Omitted };

// The command a desktop entry file (.desktop, its UTF-8 text) runs, written
// the way the console splits command lines: its [Desktop Entry] group's Exec
// line with the file or URL field code (%f %F %u %U) as `file` says, "%%" as
// "%", and the other field codes gone. Nothing when the file has no Exec
// line or needs a terminal window (Terminal=true).
std::optional<std::string> DesktopEntryCommand(std::string_view fileText, FileArgument file);

} // namespace brindlecot
