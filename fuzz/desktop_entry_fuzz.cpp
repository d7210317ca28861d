// Fuzzes the desktop-entry reader with arbitrary file text: the command a
// default application runs, and the keys that list and start an installed
// application.

#include "adapters/common/desktop_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using brindlecot::DesktopEntry;
using brindlecot::DesktopEntryCommand;
using brindlecot::ExecArguments;
using brindlecot::FileArgument;
using brindlecot::LocaleKeys;
using brindlecot::ReadDesktopEntry;
using brindlecot::ShownOn;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The console splits a command line at spaces outside double quotes, which
// it knows no escape for: quotes must come in pairs.
void CheckCommand(const std::optional<std::string>& command) {
    if (command) {
        Check(!command->empty());
        Check(std::count(command->begin(), command->end(), '"') % 2 == 0);
    }
}

// A start always has a program to start.
void CheckStart(const DesktopEntry& entry) {
    if (const std::optional<std::vector<std::string>> arguments =
            ExecArguments(entry, "/usr/share/applications/x.desktop")) {
        Check(!arguments->empty() && !arguments->front().empty());
    }
}

bool Names(const std::vector<std::string>& list, const std::string& desktop) {
    return std::find(list.begin(), list.end(), desktop) != list.end();
}

// A desktop that no list names shows an entry exactly when it has no
// OnlyShowIn list; one that OnlyShowIn names always shows it.
void CheckShown(const DesktopEntry& entry) {
    const std::vector<std::string> other = {"Other"};
    if (!Names(entry.onlyShowIn, other[0]) && !Names(entry.notShowIn, other[0])) {
        Check(ShownOn(entry, other) == entry.onlyShowIn.empty());
    }
    for (const std::string& desktop : entry.onlyShowIn) {
        Check(ShownOn(entry, std::vector<std::string>{desktop}));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> placeholder =
        DesktopEntryCommand(text, FileArgument::Placeholder);
    const std::optional<std::string> omitted = DesktopEntryCommand(text, FileArgument::Omitted);
    CheckCommand(placeholder);
    CheckCommand(omitted);
    // Leaving the file out never makes a command out of nothing.
    Check(!omitted || placeholder);

    // The file's first line doubles as a messages locale.
    const std::vector<std::string> locales = LocaleKeys(text.substr(0, text.find('\n')));
    Check(locales.size() <= 4);
    for (const std::string& locale : locales) {
        Check(!locale.empty());
    }
    // The last is the language alone, whatever else the locale names.
    Check(locales.empty() || locales.back().find_first_of("_.@") == std::string::npos);
    const DesktopEntry entry = ReadDesktopEntry(text, locales);
    const DesktopEntry plain = ReadDesktopEntry(text);
    // Only the name may differ with the language.
    Check(entry.exec == plain.exec && entry.type == plain.type && entry.icon == plain.icon);
    CheckStart(entry);
    CheckShown(entry);
    return 0;
}
