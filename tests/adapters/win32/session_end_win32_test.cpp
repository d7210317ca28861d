// What the Windows program keeps of what the user changed: the place soon
// after a drag, while it runs, and every setting when the session ends.

#include "adapters/win32/program_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brindlecot::test {
namespace {

constexpr DWORD kWaitLimitMs = 10000;
// The default skin's background, left of its command box.
constexpr int kBackgroundX = 18;
constexpr int kBackgroundY = 20;

bool WaitFor(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + kWaitLimitMs;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

std::wstring Stored(const wchar_t* key) {
    wchar_t text[256] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Brindlecot\\Settings", key, RRF_RT_REG_SZ,
                     nullptr, text, &size) != ERROR_SUCCESS) {
        return L"<none>";
    }
    return text;
}

// Screen pixels as the console writes them, in twips.
std::wstring TwipsText(int pixels) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return std::to_wstring(pixels * 1440 / dpi);
}

void SendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// The left button pressed on the window's background, the pointer moved by
// (dx, dy) in steps, as a hand does, and let go.
void Drag(HWND window, int dx, int dy) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int x = rect.left + kBackgroundX;
    const int y = rect.top + kBackgroundY;
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    constexpr int kSteps = 5;
    for (int step = 1; step <= kSteps; ++step) {
        Sleep(30);
        SetCursorPos(x + dx * step / kSteps, y + dy * step / kSteps);
        SendMouse(MOUSEEVENTF_MOVE);
    }
    Sleep(30);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Enter(HWND console, std::wstring_view line) {
    HWND box = FindWindowExW(console, nullptr, L"EDIT", nullptr);
    for (const wchar_t c : line) {
        SendMessageW(box, WM_CHAR, c, 1);
    }
    SendMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(box, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
}

TEST(SessionEndWin32, ADraggedPlaceIsStoredWhileTheConsoleRunsAndTheSessionsEndStoresAll) {
    const SettingsSetAside aside;
    const RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND console = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (console = program.Window(L"Brindlecot")) != nullptr; }));

    RECT before{};
    GetWindowRect(console, &before);
    Drag(console, 120, 80);
    RECT after{};
    ASSERT_TRUE(WaitFor([&] {
        GetWindowRect(console, &after);
        return after.left == before.left + 120 && after.top == before.top + 80;
    }));
    EXPECT_TRUE(WaitFor([&] {
        return Stored(L"MainLeft") == TwipsText(after.left) &&
               Stored(L"MainTop") == TwipsText(after.top);
    })) << "stored: "
        << testing::PrintToString(Stored(L"MainLeft"));
    EXPECT_EQ(Stored(L"Hotkey"), L"<none>") << "only the shutdown writes it";

    // The session's end follows at once: nothing waits for the delay.
    Enter(console, L"!ontop off");
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(console, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, kWaitLimitMs, &answer);
    EXPECT_NE(answer, 0u) << "the console lets the session end";
    SendMessageTimeoutW(console, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, kWaitLimitMs, &answer);
    EXPECT_EQ(Stored(L"OnTop"), L"False");
    EXPECT_EQ(Stored(L"MainLeft"), TwipsText(after.left));
    EXPECT_EQ(Stored(L"SysTray"), L"True");
    EXPECT_EQ(Stored(L"Hotkey"), L"Ctrl+Alt+Space");
}

} // namespace
} // namespace brindlecot::test
