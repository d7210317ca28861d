/*
 * Detects a second start through a mutex named for the user, and hands that start's request to the
 * running console through a registered window message. The constructor creates the mutex and notes
 * whether it already existed. HandOver looks for another process's console window, lets it take
 * the foreground and sends the request code, all within one second.
 */
#include "adapters/win32/win32_session.h"

#include "adapters/win32/win32_console_window.h"
#include "console/hand_over.h"

#include <lmcons.h>

#include <string>

namespace brindlecot::win32 {
namespace {

// HandOver's whole budget, shared between finding the window and waiting for its answer.
constexpr DWORD kAnswerWaitMs = 1000;
constexpr DWORD kLookAgainMs = 10;

std::wstring MutexName() {
    wchar_t user[UNLEN + 1] = {};
    DWORD size = UNLEN + 1;
    // If the user name cannot be read, the name ends at the bare prefix, so all such starts share
    // one mutex.
    if (!GetUserNameW(user, &size)) {
        user[0] = L'\0';
    }
    return std::wstring(L"Local\\Brindlecot.") + user;
}

// Another process's console window: this process may have made its own by
// the time a test asks.
HWND RunningConsoleWindow() {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, kConsoleClassName, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

UINT HandOverMessage() {
    // Registered once per process; every process that registers the same name gets the same
    // number, so sender and console agree.
    static const UINT message = RegisterWindowMessageW(L"Brindlecot.HandOver");
    return message;
}

Win32Session::Win32Session() {
    mutex_ = CreateMutexW(nullptr, FALSE, MutexName().c_str());
    // CreateMutexW opens an existing mutex and reports ERROR_ALREADY_EXISTS; a failed create
    // counts as no other console.
    anotherRuns_ = mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

Win32Session::~Win32Session() {
    if (mutex_ != nullptr) {
        CloseHandle(mutex_);
    }
}

// A console that starts at the same moment may not have made its window yet.
bool Win32Session::HandOver(HandOverRequest request) {
    const ULONGLONG deadline = GetTickCount64() + kAnswerWaitMs;
    HWND console = nullptr;
    while ((console = RunningConsoleWindow()) == nullptr) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(kLookAgainMs);
    }
    DWORD process = 0;
    GetWindowThreadProcessId(console, &process);
    AllowSetForegroundWindow(process);
    const ULONGLONG now = GetTickCount64();
    // The send gets what remains of the second, or 1 ms if the search used it all. Example: a
    // window found after 300 ms leaves 700 ms.
    const UINT left = now < deadline ? static_cast<UINT>(deadline - now) : 1;
    DWORD_PTR answer = 0;
    const LRESULT sent = SendMessageTimeoutW(console, HandOverMessage(), HandOverCode(request), 0,
                                             SMTO_ABORTIFHUNG | SMTO_ERRORONEXIT, left, &answer);
    // False also when the send timed out, the console hung or ended, or it answered anything but
    // kHandOverTaken.
    return sent != 0 && static_cast<LRESULT>(answer) == kHandOverTaken;
}

} // namespace brindlecot::win32
