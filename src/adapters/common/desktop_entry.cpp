#include "adapters/common/desktop_entry.h"

#include <algorithm>
#include <utility>

namespace brindlecot {
namespace {

constexpr std::string_view kPlaceholder = "%1";
constexpr std::string_view kEntryGroup = "[Desktop Entry]";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The escapes of a desktop entry's string values: \s \n \t \r and \\.
std::string Unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (const char next = value[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            text += next;
        }
    }
    return text;
}

// A list value, "a;b;c;", split at the semicolons that no backslash escapes.
std::vector<std::string> ListValue(std::string_view value) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == ';') {
            items.push_back(Unescaped(value.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (start < value.size()) {
        items.push_back(Unescaped(value.substr(start)));
    }
    return items;
}

// "true", or "1" as older entries write it.
bool BooleanValue(std::string_view value) {
    return value == "true" || value == "1";
}

// A key as written, "Name[de_DE]": the key and the locale it is for.
struct Key {
    std::string_view name;
    std::string_view locale;
};

Key KeyOf(std::string_view text) {
    const auto open = text.find('[');
    if (open == std::string_view::npos || !text.ends_with(']')) {
        return {text, {}};
    }
    return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
}

// Calls `visit(key, value)` for each key of the [Desktop Entry] group, in
// the file's order, blanks around both trimmed. The group comes first, so
// the next group ends the reading: the rest are actions, often as long.
template <class Visit>
void ForEachEntryKey(std::string_view fileText, Visit visit) {
    bool inEntry = false;
    while (!fileText.empty()) {
        const auto end = fileText.find('\n');
        const std::string_view line = Trimmed(fileText.substr(0, end));
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        if (line.starts_with('[')) {
            if (inEntry) {
                return;
            }
            inEntry = line == kEntryGroup;
            continue;
        }
        const auto equals = line.find('=');
        if (inEntry && equals != std::string_view::npos) {
            visit(KeyOf(Trimmed(line.substr(0, equals))), Trimmed(line.substr(equals + 1)));
        }
    }
}

// The Exec line's arguments: separated by spaces, double quotes group, and
// inside them a backslash takes the next character as it is. `closed` says
// whether every quote was closed.
struct ExecSplit {
    std::vector<std::string> arguments;
    bool closed = true;
};

ExecSplit SplitExec(std::string_view exec) {
    ExecSplit split;
    std::string argument;
    bool started = false;
    bool quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            argument += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started) {
                split.arguments.push_back(std::exchange(argument, {}));
            }
            started = false;
        } else {
            argument += c;
            started = true;
        }
    }
    if (started) {
        split.arguments.push_back(argument);
    }
    split.closed = !quoted;
    return split;
}

bool IsFileCode(char code) {
    return std::string_view("fFuU").find(code) != std::string_view::npos;
}

// The codes that a start without files removes: those of files and URLs,
// and the deprecated ones.
bool IsRemovedCode(char code) {
    return IsFileCode(code) || std::string_view("dDnNvm").find(code) != std::string_view::npos;
}

// What a field code in an argument became.
enum class Code { Replaced, Removed, Unknown };

// An argument with its field codes replaced: "%%" by "%", each other code
// by what `replace(code, text)` appends to the text so far. `gone` says
// that it was nothing but removed codes, so the argument goes altogether;
// nothing when a code is unknown.
struct Replaced {
    std::string text;
    bool gone = false;
};

template <class Replace>
std::optional<Replaced> ReplaceCodes(std::string_view argument, Replace replace) {
    Replaced replaced;
    bool removed = false;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%' || i + 1 == argument.size()) {
            replaced.text += argument[i];
            continue;
        }
        const char code = argument[++i];
        if (code == '%') {
            replaced.text += code;
            continue;
        }
        switch (replace(code, replaced.text)) {
        case Code::Replaced:
            break;
        case Code::Removed:
            removed = true;
            break;
        case Code::Unknown:
            return std::nullopt;
        }
    }
    replaced.gone = removed && replaced.text.empty();
    return replaced;
}

// One argument expanded for a start without files: none, one or (for %i)
// two arguments; nothing for a code the desktop entry format does not know.
std::optional<std::vector<std::string>>
ExpandedForStart(std::string_view argument, const DesktopEntry& entry, std::string_view entryFile) {
    if (argument == "%i") {
        return entry.icon.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{"--icon", entry.icon};
    }
    std::optional<Replaced> replaced = ReplaceCodes(argument, [&](char code, std::string& text) {
        switch (code) {
        case 'c':
            text += entry.name;
            return Code::Replaced;
        case 'k':
            text += entryFile;
            return Code::Replaced;
        case 'i':
            text += entry.icon;
            return Code::Replaced;
        default:
            return IsRemovedCode(code) ? Code::Removed : Code::Unknown;
        }
    });
    if (!replaced) {
        return std::nullopt;
    }
    if (replaced->gone) {
        return std::vector<std::string>{};
    }
    return std::vector<std::string>{std::move(replaced->text)};
}

// One argument with its field codes replaced for a command line: the file
// as `file` says, the other codes gone.
std::optional<std::string> ExpandedArgument(std::string_view argument, FileArgument file) {
    // No code is unknown here, so the replacing always succeeds.
    std::optional<Replaced> replaced = ReplaceCodes(argument, [file](char code, std::string& text) {
        if (IsFileCode(code) && file == FileArgument::Placeholder) {
            text += kPlaceholder;
            return Code::Replaced;
        }
        return Code::Removed;
    });
    if (replaced->gone) {
        return std::nullopt;
    }
    return std::move(replaced->text);
}

// Written as the console splits command lines. It knows no escapes, so a
// double quote inside an argument cannot be kept and goes.
std::string ConsoleArgument(std::string argument) {
    std::erase(argument, '"');
    if (argument.empty() || argument.find(' ') != std::string::npos ||
        argument.find(kPlaceholder) != std::string::npos) {
        return '"' + argument + '"';
    }
    return argument;
}

// How well a Name key's locale matches: its place among `locales`, after
// them for the plain Name; nothing for a locale not among them.
std::optional<std::size_t> NameRank(std::string_view locale, std::span<const std::string> locales) {
    if (locale.empty()) {
        return locales.size();
    }
    const auto found = std::find(locales.begin(), locales.end(), locale);
    if (found == locales.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - locales.begin());
}

bool Names(const std::vector<std::string>& list, const std::string& desktop) {
    return std::find(list.begin(), list.end(), desktop) != list.end();
}

} // namespace

DesktopEntry ReadDesktopEntry(std::string_view fileText, std::span<const std::string> locales) {
    DesktopEntry entry;
    std::size_t nameRank = locales.size() + 1; // of the name read so far
    ForEachEntryKey(fileText, [&](Key key, std::string_view value) {
        if (key.name == "Name") {
            if (const std::optional<std::size_t> rank = NameRank(key.locale, locales);
                rank && *rank <= nameRank) {
                entry.name = Unescaped(value);
                nameRank = *rank;
            }
        } else if (!key.locale.empty()) {
            return;
        } else if (key.name == "Type") {
            entry.type = Unescaped(value);
        } else if (key.name == "Exec") {
            entry.exec = Unescaped(value);
        } else if (key.name == "TryExec") {
            entry.tryExec = Unescaped(value);
        } else if (key.name == "Icon") {
            entry.icon = Unescaped(value);
        } else if (key.name == "OnlyShowIn") {
            entry.onlyShowIn = ListValue(value);
        } else if (key.name == "NotShowIn") {
            entry.notShowIn = ListValue(value);
        } else if (key.name == "NoDisplay") {
            entry.noDisplay = BooleanValue(value);
        } else if (key.name == "Hidden") {
            entry.hidden = BooleanValue(value);
        } else if (key.name == "Terminal") {
            entry.terminal = BooleanValue(value);
        }
    });
    return entry;
}

std::vector<std::string> LocaleKeys(std::string_view messagesLocale) {
    std::string_view text = messagesLocale;
    const auto at = text.find('@');
    const std::string_view modifier =
        at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    text = text.substr(0, at);
    text = text.substr(0, text.find('.'));
    const auto underscore = text.find('_');
    const std::string lang(text.substr(0, underscore));
    const std::string_view country =
        underscore == std::string_view::npos ? std::string_view() : text.substr(underscore + 1);
    if (lang.empty() || lang == "C" || lang == "POSIX") {
        return {};
    }
    std::vector<std::string> keys;
    if (!country.empty() && !modifier.empty()) {
        keys.push_back(lang + "_" + std::string(country) + "@" + std::string(modifier));
    }
    if (!country.empty()) {
        keys.push_back(lang + "_" + std::string(country));
    }
    if (!modifier.empty()) {
        keys.push_back(lang + "@" + std::string(modifier));
    }
    keys.push_back(lang);
    return keys;
}

std::optional<std::vector<std::string>> ExecArguments(const DesktopEntry& entry,
                                                      std::string_view entryFile) {
    const ExecSplit split = SplitExec(entry.exec);
    if (!split.closed) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : split.arguments) {
        const std::optional<std::vector<std::string>> expanded =
            ExpandedForStart(argument, entry, entryFile);
        if (!expanded) {
            return std::nullopt;
        }
        arguments.insert(arguments.end(), expanded->begin(), expanded->end());
    }
    if (arguments.empty() || arguments.front().empty()) {
        return std::nullopt;
    }
    return arguments;
}

bool ShownOn(const DesktopEntry& entry, std::span<const std::string> currentDesktops) {
    for (const std::string& desktop : currentDesktops) {
        if (Names(entry.onlyShowIn, desktop)) {
            return true;
        }
        if (Names(entry.notShowIn, desktop)) {
            return false;
        }
    }
    return entry.onlyShowIn.empty();
}

std::optional<std::string> DesktopEntryCommand(std::string_view fileText, FileArgument file) {
    const DesktopEntry entry = ReadDesktopEntry(fileText);
    if (entry.terminal) {
        return std::nullopt;
    }
    std::string command;
    for (const std::string& argument : SplitExec(entry.exec).arguments) {
        if (const std::optional<std::string> expanded = ExpandedArgument(argument, file)) {
            command += (command.empty() ? "" : " ") + ConsoleArgument(*expanded);
        }
    }
    if (command.empty()) {
        return std::nullopt;
    }
    return command;
}

} // namespace brindlecot
