// The shell adapter against the real shell. Nothing here logs off or shuts
// down: the system call that would is replaced.

#include "adapters/win32/win32_shell.h"
#include "adapters/win32/win32_text.h"

#include "support/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace brindlecot {
namespace {

// What a program that the shell started wrote, once it has written it.
// The started program writes one line; it may be read while half written.
std::string WaitForLine(const std::string& utf8Path) {
    // Gives up after 30 seconds and returns an empty string, which never equals an expected line.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::wstring path = win32::WideFromUtf8(utf8Path);
    while (std::chrono::steady_clock::now() < deadline) {
        // A file the program has not created yet reads as empty text, so the loop simply waits
        // again.
        std::ifstream file(path.c_str(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (text.str().ends_with('\n')) {
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

std::string SystemFolder() {
    // GetSystemDirectoryA writes in the ANSI code page, hence the conversion to UTF-8.
    char folder[MAX_PATH + 1] = {};
    GetSystemDirectoryA(folder, sizeof folder);
    return win32::Utf8FromAnsi(folder);
}

TEST(Win32Shell, RunsAProgramWithItsParametersAsTyped) {
    const test::TempFolder folder;
    win32::Win32Shell shell;
    const struct {
        std::string program;
        const char* marker;
    } rows[] = {
        {"cmd.exe", "plain.txt"},
        {"\"" + SystemFolder() + "\\cmd.exe\"", "quoted.txt"}, // quotes stay in the program part
    };
    for (const auto& row : rows) {
        const std::string marker = folder.PathText(row.marker);
        // The parameters keep a doubled space and their quotes, and no space precedes the
        // redirection, so the expected line shows whether they reached cmd exactly as typed; echo
        // ends it with CR LF.
        const ShellResult result = shell.Execute(row.program, "/c echo ran \"a  b\">" + marker);
        ASSERT_TRUE(result.ok) << row.program << ": " << result.error;
        EXPECT_EQ(WaitForLine(marker), "ran \"a  b\"\r\n") << row.program;
    }
}

TEST(Win32Shell, AProgramThatCannotStartGivesTheReason) {
    win32::Win32Shell shell;
    // A name not on the search path, a path through a missing folder, and an empty program name.
    for (const std::string program :
         {"brindlecot-no-such-program.exe", "C:\\no\\such\\folder\\x.exe", ""}) {
        const ShellResult result = shell.Execute(program, "");
        EXPECT_FALSE(result.ok) << program;
        EXPECT_FALSE(result.error.empty()) << program;
        // The reason must be a single line, with no CR or LF left from the system's message.
        EXPECT_EQ(result.error.find_first_of("\r\n"), std::string::npos) << result.error;
    }
}

TEST(Win32Shell, FindsOnTheDriveOfTheSystemFolder) {
    // For example, a system folder of C:\Windows\system32 gives C:\.
    EXPECT_EQ(win32::SystemDriveRoot(), SystemFolder().substr(0, 2) + "\\");
}

// PrivilegeCheck tells whether the privilege is enabled in the token, not just held; a token that
// cannot be opened counts as not enabled.
bool ShutdownPrivilegeEnabled() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    PRIVILEGE_SET wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Control = PRIVILEGE_SET_ALL_NECESSARY;
    LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &wanted.Privilege[0].Luid);
    BOOL enabled = FALSE;
    PrivilegeCheck(token, &wanted, &enabled);
    CloseHandle(token);
    return enabled != FALSE;
}

// The system call that ExitSystem makes, recorded instead of made.
struct ExitCall {
    UINT flags;
    DWORD reason;
};
// Shared by RecordExit and the tests; each test resets them before use.
std::vector<ExitCall> exitCalls;
DWORD exitError = ERROR_SUCCESS;

// Has the signature of ExitWindowsEx and sets the last error, so the shell reads the reason as it
// would from the real call.
BOOL WINAPI RecordExit(UINT flags, DWORD reason) {
    exitCalls.push_back({flags, reason});
    SetLastError(exitError);
    return exitError == ERROR_SUCCESS;
}

TEST(Win32Shell, EndsTheSessionWithTheShutdownPrivilegeEnabled) {
    exitCalls.clear();
    exitError = ERROR_SUCCESS;
    win32::Win32Shell shell(RecordExit);
    const struct {
        SystemExit how;
        UINT flags;
    } rows[] = {{SystemExit::LogOff, 0}, {SystemExit::Restart, 2}, {SystemExit::ShutDown, 1}};
    for (const auto& row : rows) {
        exitCalls.clear();
        EXPECT_TRUE(shell.ExitSystem(row.how).ok);
        ASSERT_EQ(exitCalls.size(), 1u);
        EXPECT_EQ(exitCalls[0].flags, row.flags);
        EXPECT_EQ(exitCalls[0].reason, 0u);
        EXPECT_TRUE(ShutdownPrivilegeEnabled());
    }
}

TEST(Win32Shell, ARefusedExitGivesTheSystemsReason) {
    exitCalls.clear();
    exitError = ERROR_ACCESS_DENIED;
    win32::Win32Shell shell(RecordExit);
    const ShellResult result = shell.ExitSystem(SystemExit::ShutDown);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, win32::SystemErrorText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(exitCalls.size(), 1u);
    // Restored so that a later test's recorded exits succeed.
    exitError = ERROR_SUCCESS;
}

} // namespace
} // namespace brindlecot
