#pragma once

#include "adapters/win32/win32_com.h"
#include "ports/shell.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace brindlecot::win32 {

// The desktop shell through ShellExecuteExA. The shell shows no error box of
// its own: a failure comes back with the system's description, for the
// console to show.
class Win32Shell final : public Shell {
public:
    // The system call that ends the session; tests give their own.
    using ExitWindowsFunction = BOOL(WINAPI*)(UINT flags, DWORD reason);

    explicit Win32Shell(ExitWindowsFunction exitWindows = ::ExitWindowsEx)
        : exitWindows_(exitWindows) {}

    ShellResult Execute(std::string_view program, std::string_view parameters) override;
    // The shell's search, opened on the drive that holds the system.
    ShellResult Find() override;
    // Enables the shutdown privilege first: without it the system refuses
    // to log off, restart or shut down.
    ShellResult ExitSystem(SystemExit how) override;

private:
    void JoinApartment();

    // Shell extensions may need COM; it starts with the first request, not
    // with the program, which then shows sooner.
    std::optional<ComApartment> com_;
    ExitWindowsFunction exitWindows_;
};

// Hands `file` to the shell with `verb` (null: the file's default action)
// and `parameters`, as Explorer does: a program runs, a document or folder
// opens, a shortcut starts what it points to. The calling thread must have
// joined a COM apartment.
ShellResult RunThroughShell(const char* verb, std::string_view file, std::string_view parameters);

// Turns on the shutdown privilege in the process's token.
ShellResult EnableShutdownPrivilege();

// The root of the drive that holds the system folder, such as "C:\".
std::string SystemDriveRoot();

} // namespace brindlecot::win32
