// How long a Windows program takes to come forward with the keyboard in
// one of its windows when its hotkey, Ctrl+Alt+Space, is pressed: from the
// press sent with SendInput to the moment the window is in front and a
// window of its thread has the focus. For bench/summon_win32.sh, in the
// program's Wine prefix.
//
//   summon_latency_win32 TITLE RUNS COMMAND-LINE
//
// It starts the command, waits for its window titled TITLE to be in front,
// and then RUNS times presses the hotkey to send the window away and again
// to summon it, timing the second. Prints each time in milliseconds, one a
// line, then ends the program.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr DWORD kWaitLimitMs = 10000;
constexpr DWORD kHoldMs = 150;
constexpr WORD kKeys[] = {VK_CONTROL, VK_MENU, VK_SPACE};

double Milliseconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency;
}

// Spins until `done`, or false after the wait limit.
bool WaitFor(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + kWaitLimitMs;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        SwitchToThread();
    }
    return true;
}

struct Search {
    DWORD process;
    const char* title;
    HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    if (process == search->process && std::string(title) == search->title &&
        IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

bool InFrontWithFocus(HWND window) {
    if (GetForegroundWindow() != window) {
        return false;
    }
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           info.hwndFocus != nullptr;
}

void SendKeys(bool up) {
    for (int i = 0; i < 3; ++i) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = kKeys[up ? 2 - i : i];
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &input, sizeof input);
    }
}

int Fail(PROCESS_INFORMATION& program, const char* what) {
    std::fprintf(stderr, "summon_latency_win32: %s\n", what);
    TerminateProcess(program.hProcess, 1);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: summon_latency_win32 TITLE RUNS COMMAND-LINE\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    std::string commandLine = argv[3];
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program)) {
        std::fprintf(stderr, "summon_latency_win32: cannot start %s\n", argv[3]);
        return 1;
    }
    Search search{program.dwProcessId, argv[1], nullptr};
    if (!WaitFor([&] {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr && InFrontWithFocus(search.found);
        })) {
        return Fail(program, "the window did not come up in front");
    }
    const HWND window = search.found;
    // The program registers its hotkey once its window is up: given time.
    Sleep(500);
    for (int run = 0; run < runs; ++run) {
        SendKeys(false);
        Sleep(kHoldMs);
        SendKeys(true);
        if (!WaitFor([&] { return GetForegroundWindow() != window; })) {
            return Fail(program, "the hotkey did not send the window away");
        }
        Sleep(200);
        const double pressed = Milliseconds();
        SendKeys(false);
        double focused = 0;
        const bool summoned = WaitFor([&] {
            focused = Milliseconds();
            return InFrontWithFocus(window);
        });
        Sleep(kHoldMs);
        SendKeys(true);
        if (!summoned) {
            return Fail(program, "the hotkey did not summon the window");
        }
        std::printf("%.2f\n", focused - pressed);
        std::fflush(stdout);
        Sleep(100);
    }
    TerminateProcess(program.hProcess, 0);
    return 0;
}
