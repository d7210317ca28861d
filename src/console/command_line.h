#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

// Whether a one-line command box could hold `text`: not empty, no line
// break or NUL, and no longer than the boxes hold.
bool CouldBeTypedLine(std::string_view text);

// A command line split at its first space outside double quotes. Quotes stay
// in both parts.
struct SplitLine {
    std::string program;
    std::string parameters;
};

SplitLine SplitCommandLine(std::string_view line);

// The arguments of a parameter text, for systems that start programs with a
// list of arguments: spaces outside double quotes separate them, the quotes
// themselves go, and "" is an empty argument. Nothing else is expanded, so a
// backslash is an ordinary character; an unclosed quote runs to the end.
std::vector<std::string> SplitArguments(std::string_view parameters);

// The name and path of a new-launch request: the text after the request
// word and its space. The name ends at the first space outside quotes and
// loses one pair of enclosing quotes; the path is all the rest, as typed.
// Without such a space both stay empty.
struct LaunchRequest {
    std::string name;
    std::string path;
};

LaunchRequest ParseLaunchRequest(std::string_view rest);

} // namespace brindlecot
