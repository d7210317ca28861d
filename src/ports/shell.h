#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

enum class SystemExit { LogOff, Restart, ShutDown };

// What became of a request to the desktop shell. `error` explains a failure
// in words the user can act on.
struct ShellResult {
    bool ok = true;
    std::string error;
};

// The desktop shell: starts programs and opens documents, folders and URLs.
class Shell {
public:
    virtual ~Shell() = default;

    // Runs `program` with `parameters`, both exactly as typed (quotes kept);
    // no command interpreter sees them.
    virtual ShellResult Execute(std::string_view program, std::string_view parameters) = 0;
    // Opens the desktop's file search.
    virtual ShellResult Find() = 0;
    // Ends the session or stops the machine.
    virtual ShellResult ExitSystem(SystemExit how) = 0;
};

} // namespace brindlecot
