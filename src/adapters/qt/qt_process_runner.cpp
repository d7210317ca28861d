/*
 * Splits a command line into a program and its arguments and hands them to the shared
 * ProcessStarter, whose words, if any, become the error.
 */
#include "adapters/qt/qt_process_runner.h"

#include "console/command_line.h"

#include <string>
#include <vector>

namespace brindlecot::qt {

RunResult QtProcessRunner::Run(std::string_view commandLine, ShowWindow) {
    std::vector<std::string> arguments = SplitArguments(commandLine);
    // An empty first argument names no program either.
    if (arguments.empty() || arguments.front().empty()) {
        return {false, "the command line names no program"};
    }
    const std::string program = std::move(arguments.front());
    arguments.erase(arguments.begin());
    std::string error = starter_.StartDetached(program, arguments);
    return {error.empty(), std::move(error)};
}

} // namespace brindlecot::qt
