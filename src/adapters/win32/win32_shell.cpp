/*
 * Carries out the console's shell requests: starting programs and documents, opening the shell's
 * search, and ending the session. Execute and Find join a COM apartment on first use, then hand
 * the UTF-8 text, converted to the ANSI code page, to ShellExecuteExA. ExitSystem first enables
 * the shutdown privilege through a token held for one scope, then calls the exit function it was
 * given. Each failure returns the system's text for the error.
 */
#include "adapters/win32/win32_shell.h"

#include "adapters/win32/win32_text.h"

#include <shellapi.h>

namespace brindlecot::win32 {

namespace {

// Wraps an error code as a failed result that carries the system's description.
ShellResult Failure(DWORD code) {
    return {false, SystemErrorText(code)};
}

// Holds the current process's token for one scope and closes it when done; a failed open leaves
// the handle null, which the caller checks.
class ProcessToken {
public:
    ProcessToken() {
        OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token_);
    }
    ~ProcessToken() {
        if (token_ != nullptr) {
            CloseHandle(token_);
        }
    }
    ProcessToken(const ProcessToken&) = delete;
    ProcessToken& operator=(const ProcessToken&) = delete;

    HANDLE Get() const { return token_; }

private:
    HANDLE token_ = nullptr;
};

// Maps the port's choice to ExitWindowsEx flags; a value outside the enum falls back to logging
// off.
UINT ExitFlags(SystemExit how) {
    switch (how) {
    case SystemExit::LogOff:
        return EWX_LOGOFF;
    case SystemExit::Restart:
        return EWX_REBOOT;
    case SystemExit::ShutDown:
        return EWX_SHUTDOWN;
    }
    return EWX_LOGOFF;
}

} // namespace

// SEE_MASK_NOASYNC: the call returns only once the shell has handed the
// request on, since the console may quit right after it.
ShellResult RunThroughShell(const char* verb, std::string_view file, std::string_view parameters) {
    const std::string ansiFile = AnsiFromUtf8(file);
    const std::string ansiParameters = AnsiFromUtf8(parameters);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = nullptr;
    info.lpVerb = verb;
    info.lpFile = ansiFile.c_str();
    info.lpParameters = ansiParameters.c_str();
    info.lpDirectory = "";
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) {
        return Failure(GetLastError());
    }
    return {};
}

void Win32Shell::JoinApartment() {
    // Joined once per Win32Shell; later requests reuse the same apartment.
    if (!com_) {
        com_.emplace();
    }
}

ShellResult Win32Shell::Execute(std::string_view program, std::string_view parameters) {
    JoinApartment();
    return RunThroughShell(nullptr, program, parameters);
}

ShellResult Win32Shell::Find() {
    JoinApartment();
    return RunThroughShell("find", SystemDriveRoot(), "");
}

ShellResult Win32Shell::ExitSystem(SystemExit how) {
    // Logging off needs no privilege, so only the other two stop here.
    if (ShellResult enabled = EnableShutdownPrivilege(); !enabled.ok && how != SystemExit::LogOff) {
        return enabled;
    }
    // For a log-off, the call goes ahead even when the privilege could not be enabled.
    if (!exitWindows_(ExitFlags(how), 0)) {
        return Failure(GetLastError());
    }
    return {};
}

ShellResult EnableShutdownPrivilege() {
    const ProcessToken token;
    if (token.Get() == nullptr) {
        return Failure(GetLastError());
    }
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
        return Failure(GetLastError());
    }
    // Success alone does not say the privilege was granted; the last error
    // does.
    if (!AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr)) {
        return Failure(GetLastError());
    }
    // ERROR_NOT_ALL_ASSIGNED here means the token lacks the privilege.
    if (const DWORD error = GetLastError(); error != ERROR_SUCCESS) {
        return Failure(error);
    }
    return {};
}

std::string SystemDriveRoot() {
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    // Only a path that begins with a drive letter and colon, such as C:\Windows\System32, yields
    // its first two characters. A failed call (length 0), a result too long for the buffer, or a
    // path without a drive letter falls back to C:\.
    if (length >= 2 && length <= MAX_PATH && folder[1] == ':') {
        return Utf8FromAnsi(std::string_view(folder, 2)) + "\\";
    }
    return "C:\\";
}

} // namespace brindlecot::win32
