#include "console/command_line.h"

namespace brindlecot {
namespace {

// The index of the first space that is not inside double quotes.
std::string_view::size_type FirstUnquotedSpace(std::string_view text) {
    bool quoted = false;
    for (std::string_view::size_type i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == ' ' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Both command boxes hold at most 32767 UTF-16 units, and none of them takes
// more than three bytes of UTF-8.
constexpr std::size_t kMaxLineBytes = 3 * 32767;

} // namespace

bool CouldBeTypedLine(std::string_view text) {
    constexpr std::string_view kLineBreaks("\r\n\0", 3);
    return !text.empty() && text.size() <= kMaxLineBytes &&
           text.find_first_of(kLineBreaks) == std::string_view::npos;
}

SplitLine SplitCommandLine(std::string_view line) {
    const auto space = FirstUnquotedSpace(line);
    if (space == std::string_view::npos) {
        return {std::string(line), {}};
    }
    return {std::string(line.substr(0, space)), std::string(line.substr(space + 1))};
}

std::vector<std::string> SplitArguments(std::string_view parameters) {
    std::vector<std::string> arguments;
    std::string argument;
    bool started = false; // a quote starts an argument, even an empty one
    bool quoted = false;
    for (const char c : parameters) {
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started) {
                arguments.push_back(std::move(argument));
                argument.clear();
                started = false;
            }
        } else {
            argument.push_back(c);
            started = true;
        }
    }
    if (started) {
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

LaunchRequest ParseLaunchRequest(std::string_view rest) {
    const auto space = FirstUnquotedSpace(rest);
    if (space == std::string_view::npos) {
        return {};
    }
    std::string_view name = rest.substr(0, space);
    if (!name.empty() && name.front() == '"') {
        // Both outer characters go, whatever the last one is.
        name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string_view{};
    }
    return {std::string(name), std::string(rest.substr(space + 1))};
}

} // namespace brindlecot
