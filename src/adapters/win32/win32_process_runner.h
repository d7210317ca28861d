#pragma once

#include "ports/process_runner.h"

namespace brindlecot::win32 {

// Starts a program from its command line with CreateProcessA: no shell
// interprets the line, and the new process runs on its own.
class Win32ProcessRunner final : public ProcessRunner {
public:
    RunResult Run(std::string_view commandLine, ShowWindow show) override;
};

} // namespace brindlecot::win32
