#pragma once

#include "adapters/qt/qt_process_starter.h"
#include "ports/process_runner.h"

namespace brindlecot::qt {

// Starts a program from its command line: the first argument is the program
// (a name on the search path or a path), the rest its arguments, split as
// the console splits parameters. Programs have no start-up window state to
// ask for here, so the show mode is not used.
class QtProcessRunner final : public ProcessRunner {
public:
    explicit QtProcessRunner(ProcessStarter& starter) : starter_(starter) {}

    RunResult Run(std::string_view commandLine, ShowWindow show) override;

private:
    ProcessStarter& starter_;
};

} // namespace brindlecot::qt
