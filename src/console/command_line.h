#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// A command line split at its first space outside double quotes. Quotes stay
// in both parts.
struct SplitLine {
    std::string program;
    std::string parameters;
};

SplitLine SplitCommandLine(std::string_view line);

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
