#pragma once

#include "adapters/common/application_files.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

// What a Linux desktop session says about itself, for choosing and
// starting the applications of its desktop entries.
struct DesktopSession {
    std::vector<std::string> currentDesktops; // XDG_CURRENT_DESKTOP's names
    std::vector<std::string> locales;         // see LocaleKeys
    std::string terminal;                     // the program TERMINAL names
    // Whether a program is there to run: a path, or a name on the search
    // path. Called from the gathering's thread too.
    std::function<bool(const std::string& program)> hasProgram;
};

// The session as the environment's variables describe it (`variable`
// gives one's value, "" when unset): XDG_CURRENT_DESKTOP (names separated by
// ":"), the messages locale (LC_ALL, else LC_MESSAGES, else LANG) and
// TERMINAL.
DesktopSession SessionFromEnvironment(const std::function<std::string(const char*)>& variable,
                                      std::function<bool(const std::string&)> hasProgram);

// The applications that the desktop's menus list from the desktop entries
// in `folders` (applications folders, the user's first) and their
// subfolders. An entry's desktop file ID is its path below its folder with
// "-" for "/"; of files with the same ID only the first counts, so the
// user's own entry hides a system one, whatever it says. Listed are entries
// of type Application with a name and an Exec line that can run, unless
// NoDisplay or Hidden, left out on this desktop by OnlyShowIn or NotShowIn,
// or with a TryExec program that is not there. Files that cannot be read,
// are over 1 MiB or are no desktop entry are passed over.
GatheredApplications GatherDesktopApplications(std::span<const std::string> folders,
                                               const DesktopSession& session);

// The terminal program and the arguments before the command that make it
// run one, for entries with Terminal=true: the program TERMINAL names, else
// the first there of xdg-terminal-exec, x-terminal-emulator and the
// terminals of the common desktops. Nothing when none is there.
std::optional<std::vector<std::string>> TerminalCommand(const DesktopSession& session);

// The program and arguments that start a desktop entry's application, in a
// terminal when it asks for one; or, in `error`, why it cannot start, in
// words for the user.
struct DesktopStart {
    std::vector<std::string> arguments;
    std::string error;
};
DesktopStart DesktopStartOf(std::string_view entryFile, const DesktopSession& session);

} // namespace brindlecot
