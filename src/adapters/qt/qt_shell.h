#pragma once

#include "adapters/qt/qt_process_starter.h"
#include "ports/shell.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::qt {

// The desktop shell of a Linux desktop. A program part that names an
// executable (on the search path, or by its path) is started with the
// parameters as its arguments; one that names an existing file or folder, or
// a web address, is opened with xdg-open, the desktop's opener. The session
// ends and the machine stops through loginctl and systemctl.
class QtShell final : public Shell {
public:
    // The file search programs of the common desktops, in the order tried.
    static const std::vector<std::string> kFileSearchPrograms;

    explicit QtShell(ProcessStarter& starter) : starter_(starter) {}

    ShellResult Execute(std::string_view program, std::string_view parameters) override;
    ShellResult Find() override;
    ShellResult ExitSystem(SystemExit how) override;

private:
    ShellResult Start(const std::string& program, const std::vector<std::string>& arguments);

    ProcessStarter& starter_;
};

} // namespace brindlecot::qt
