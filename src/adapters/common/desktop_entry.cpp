#include "adapters/common/desktop_entry.h"

#include <utility>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::string_view kPlaceholder = "%1";

struct DesktopEntry {
    std::string exec;
    bool terminal = false;
};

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

// The Exec and Terminal keys of the file's [Desktop Entry] group.
DesktopEntry ReadEntry(std::string_view fileText) {
    DesktopEntry entry;
    bool inEntry = false;
    while (!fileText.empty()) {
        const auto end = fileText.find('\n');
        const std::string_view line = Trimmed(fileText.substr(0, end));
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        if (line.starts_with('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntry || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (key == "Exec") {
            entry.exec = Unescaped(value);
        } else if (key == "Terminal") {
            entry.terminal = value == "true";
        }
    }
    return entry;
}

// Arguments of an Exec line: separated by spaces, double quotes group, and
// inside them a backslash takes the next character as it is.
std::vector<std::string> ExecArguments(std::string_view exec) {
    std::vector<std::string> arguments;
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
                arguments.push_back(std::exchange(argument, {}));
            }
            started = false;
        } else {
            argument += c;
            started = true;
        }
    }
    if (started) {
        arguments.push_back(argument);
    }
    return arguments;
}

bool IsFileCode(char code) {
    return std::string_view("fFuU").find(code) != std::string_view::npos;
}

// One argument with its field codes replaced; an argument that was nothing
// but removed field codes goes altogether.
std::optional<std::string> ExpandedArgument(std::string_view argument, FileArgument file) {
    std::string text;
    bool removed = false;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%' || i + 1 == argument.size()) {
            text += argument[i];
            continue;
        }
        const char code = argument[++i];
        if (code == '%') {
            text += code;
        } else if (IsFileCode(code) && file == FileArgument::Placeholder) {
            text += kPlaceholder;
        } else {
            removed = true;
        }
    }
    if (removed && text.empty()) {
        return std::nullopt;
    }
    return text;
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

} // namespace

std::optional<std::string> DesktopEntryCommand(std::string_view fileText, FileArgument file) {
    const DesktopEntry entry = ReadEntry(fileText);
    if (entry.terminal) {
        return std::nullopt;
    }
    std::string command;
    for (const std::string& argument : ExecArguments(entry.exec)) {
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
