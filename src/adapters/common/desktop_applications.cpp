/*
 * Finds the applications that a desktop's menus list and builds the program and arguments that
 * start one. SessionFromEnvironment captures the current desktops, the locale keys, TERMINAL and a
 * check for whether a program exists. GatherDesktopApplications walks the folders in order, keeps
 * the first file for each desktop file ID and keeps the entries that Listed accepts, together with
 * their paths. DesktopStartOf later reads an entry again, expands its Exec line and, for
 * Terminal=true, puts TerminalCommand's program in front.
 */
#include "adapters/common/desktop_applications.h"

#include "adapters/common/desktop_entry.h"
#include "base/file_bytes.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace brindlecot {
namespace {

// A terminal program and the argument after which it takes the command and
// its arguments (none: they follow at once).
struct Terminal {
    std::string_view program;
    std::string_view before;
};

// Each takes the command as separate arguments, so no shell splits it.
constexpr Terminal kTerminals[] = {
    {"xdg-terminal-exec", ""},
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "-x"},
    {"mate-terminal", "-x"},
    {"alacritty", "-e"},
    {"kitty", ""},
    {"foot", ""},
    {"xterm", "-e"},
};

// A terminal the list does not know takes the command after "-e", as most
// do.
constexpr std::string_view kUsualBefore = "-e";

// Empty parts are dropped: ":ubuntu::GNOME:" gives {"ubuntu", "GNOME"}.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto end = text.find(separator);
        if (end != 0) {
            parts.emplace_back(text.substr(0, end));
        }
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return parts;
}

// An empty `before` gives {"kitty"}, with the command right after; "-e" gives {"xterm", "-e"}.
std::vector<std::string> CommandOf(std::string_view program, std::string_view before) {
    std::vector<std::string> command{std::string(program)};
    if (!before.empty()) {
        command.emplace_back(before);
    }
    return command;
}

// ExecArguments runs here only to test whether the Exec line expands; with no entry file, %k
// expands to "".
bool Listed(const DesktopEntry& entry, const DesktopSession& session) {
    return entry.type == "Application" && !entry.name.empty() && !entry.noDisplay &&
           !entry.hidden && ShownOn(entry, session.currentDesktops) &&
           (entry.tryExec.empty() || session.hasProgram(entry.tryExec)) &&
           ExecArguments(entry, {}).has_value();
}

} // namespace

DesktopSession SessionFromEnvironment(const std::function<std::string(const char*)>& variable,
                                      std::function<bool(const std::string&)> hasProgram) {
    // LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not empty decides.
    std::string messages = variable("LC_ALL");
    if (messages.empty()) {
        messages = variable("LC_MESSAGES");
    }
    if (messages.empty()) {
        messages = variable("LANG");
    }
    return {Split(variable("XDG_CURRENT_DESKTOP"), ':'), LocaleKeys(messages), variable("TERMINAL"),
            std::move(hasProgram)};
}

GatheredApplications GatherDesktopApplications(std::span<const std::string> folders,
                                               const DesktopSession& session) {
    GatheredApplications gathered;
    // Shared across all folders, so an ID seen in an earlier folder hides it in every later one.
    std::unordered_set<std::string> ids;
    for (const std::string& folder : folders) {
        FolderFiles found = FilesUnder(folder, ".desktop", LetterCase::Counts);
        gathered.folders.insert(gathered.folders.end(), found.folders.begin(), found.folders.end());
        for (FolderFile& file : found.files) {
            std::string id = file.relative;
            // "kde/foo.desktop" becomes "kde-foo.desktop".
            std::replace(id.begin(), id.end(), '/', '-');
            // The ID is taken before the file is read, so an unreadable or unlisted entry still
            // hides later files with the same ID.
            if (!ids.insert(std::move(id)).second) {
                continue;
            }
            const std::optional<std::string> text =
                ReadFileBytes(file.path, kMaxApplicationFileBytes);
            if (!text) {
                continue;
            }
            DesktopEntry entry = ReadDesktopEntry(*text, session.locales);
            if (Listed(entry, session)) {
                // Only the name and the path are kept; the command is worked out again by
                // DesktopStartOf when the application starts.
                gathered.applications.push_back({std::move(entry.name), std::move(file.path)});
            }
        }
    }
    return gathered;
}

std::optional<std::vector<std::string>> TerminalCommand(const DesktopSession& session) {
    if (!session.terminal.empty() && session.hasProgram(session.terminal)) {
        // When there is no "/", rfind gives npos, and npos + 1 wraps to 0, so the whole string is
        // the name: "/usr/bin/kitty" gives "kitty".
        const std::string_view name =
            std::string_view(session.terminal).substr(session.terminal.rfind('/') + 1);
        const auto known = std::find_if(std::begin(kTerminals), std::end(kTerminals),
                                        [name](const Terminal& t) { return t.program == name; });
        return CommandOf(session.terminal,
                         known != std::end(kTerminals) ? known->before : kUsualBefore);
    }
    // Tried in the table's order, so xdg-terminal-exec wins over the rest.
    for (const Terminal& terminal : kTerminals) {
        if (session.hasProgram(std::string(terminal.program))) {
            return CommandOf(terminal.program, terminal.before);
        }
    }
    return std::nullopt;
}

DesktopStart DesktopStartOf(std::string_view entryFile, const DesktopSession& session) {
    // Read again because the file may have changed or gone since the gathering.
    const std::optional<std::string> text = ReadFileBytes(entryFile, kMaxApplicationFileBytes);
    if (!text) {
        return {{}, "its desktop entry can no longer be read"};
    }
    const DesktopEntry entry = ReadDesktopEntry(*text, session.locales);
    std::optional<std::vector<std::string>> arguments = ExecArguments(entry, entryFile);
    if (!arguments) {
        return {{}, "its desktop entry names no program that can run"};
    }
    if (!entry.terminal) {
        return {std::move(*arguments), {}};
    }
    std::optional<std::vector<std::string>> terminal = TerminalCommand(session);
    if (!terminal) {
        return {{},
                "it needs a terminal, and none was found; set the environment variable "
                "TERMINAL to the terminal program you use"};
    }
    // The command follows the terminal's own arguments, e.g. {"gnome-terminal", "--", "htop"}.
    terminal->insert(terminal->end(), arguments->begin(), arguments->end());
    return {std::move(*terminal), {}};
}

} // namespace brindlecot
