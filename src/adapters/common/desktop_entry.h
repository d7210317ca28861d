#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

// The keys of a desktop entry file's [Desktop Entry] group that say whether
// a menu lists its application and how it starts, as freedesktop.org's
// desktop entry format defines them. Strings have their escapes undone; a list
// ("a;b;") is split at its unescaped semicolons.
struct DesktopEntry {
    std::string type;
    std::string name; // in the user's language when the entry has it
    std::string exec;
    std::string tryExec;
    std::string icon;
    std::vector<std::string> onlyShowIn;
    std::vector<std::string> notShowIn;
    bool noDisplay = false;
    bool hidden = false;
    bool terminal = false;
};

// Reads a desktop entry file (its UTF-8 text). `locales` are the locale
// names of localised keys (see LocaleKeys), best first: the name is that of
// the first one the file has, else its plain Name.
DesktopEntry ReadDesktopEntry(std::string_view fileText, std::span<const std::string> locales = {});

// The locale names that localised keys such as "Name[de_DE]" are matched
// with for a messages locale of the form lang_COUNTRY.ENCODING@MODIFIER, best
// first: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang. None for
// the "C" and "POSIX" locales.
std::vector<std::string> LocaleKeys(std::string_view messagesLocale);

// The program and its arguments from the entry's Exec line, split as the
// desktop entry format says (spaces separate; double quotes group, and inside them
// a backslash takes the next character as it is), for a start without
// files: the file and URL field codes (%f %F %u %U) and the deprecated ones
// go, %i gives "--icon" and the icon, %c the name, %k `entryFile` and %% a
// "%". Nothing for a line without a program, with an unclosed quote or
// with a field code the desktop entry format does not know.
std::optional<std::vector<std::string>> ExecArguments(const DesktopEntry& entry,
                                                      std::string_view entryFile);

// Whether a desktop that names itself `currentDesktops` (the parts of
// XDG_CURRENT_DESKTOP, in order) shows the entry: the first of them that
// OnlyShowIn or NotShowIn names decides; with none, an entry with an
// OnlyShowIn list is not shown.
bool ShownOn(const DesktopEntry& entry, std::span<const std::string> currentDesktops);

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
