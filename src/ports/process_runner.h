#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// How a new process shows its first window, numbered as the system numbers
// the modes.
enum class ShowWindow : int { Normal = 1 };

// What became of starting a process. `error` explains a failure in words the
// user can act on.
struct RunResult {
    bool ok = true;
    std::string error;
};

// Starts programs from a command line: the program's path (in double quotes
// when it holds spaces) and its arguments. No command interpreter sees the
// line; the new process is not waited for.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    virtual RunResult Run(std::string_view commandLine, ShowWindow show) = 0;
};

} // namespace brindlecot
