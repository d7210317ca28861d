// The hotkey and the one console of a session, on the Windows program as it
// is built: started from the test in the same Wine prefix, its keys pressed
// with SendInput as a keyboard would send them.

#include "adapters/win32/program_process.h"
#include "adapters/win32/win32_console_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

constexpr DWORD kWaitLimitMs = 10000;

// Polls, handling this thread's messages meanwhile: the test's own window
// hears of losing the foreground.
bool WaitFor(const std::function<bool()>& done, DWORD limitMs = kWaitLimitMs) {
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    return true;
}

HWND BoxOf(HWND console) {
    return FindWindowExW(console, nullptr, L"EDIT", nullptr);
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

// The message box's text: its static control's.
std::wstring MessageOf(HWND box) {
    return TextOf(GetDlgItem(box, 0xFFFF));
}

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Presses the keys in order, holds them, releases them in reverse order.
void PressChord(const std::vector<WORD>& keys) {
    for (const WORD key : keys) {
        INPUT down = Key(key, false);
        SendInput(1, &down, sizeof down);
    }
    Sleep(150);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up = Key(*key, true);
        SendInput(1, &up, sizeof up);
    }
    Sleep(40);
}

void Type(std::wstring_view text) {
    for (const wchar_t c : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = c;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof keys[0]);
        Sleep(20);
    }
}

const std::vector<WORD> kHotkey = {VK_CONTROL, VK_MENU, VK_SPACE};

// The program as at a first start: it shows the default skin without
// asking, and runs with its hotkey, Ctrl+Alt+Space.
class SummonWin32Test : public ::testing::Test {
protected:
    static HWND WaitForConsole(const RunningProgram& program) {
        HWND console = nullptr;
        WaitFor(
            [&] { return (console = program.Window(L"Brindlecot", win32::kConsoleClassName)); });
        return console;
    }

    // Shown, in front, its box's text all selected.
    static ::testing::AssertionResult Summoned(HWND console, const std::wstring& text) {
        const bool summoned = WaitFor([&] {
            const auto selection =
                static_cast<DWORD>(SendMessageW(BoxOf(console), EM_GETSEL, 0, 0));
            return IsWindowVisible(console) && !IsIconic(console) &&
                   GetForegroundWindow() == console && LOWORD(selection) == 0 &&
                   HIWORD(selection) == text.size() && TextOf(BoxOf(console)) == text;
        });
        if (summoned) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "visible " << IsWindowVisible(console) << ", iconic " << IsIconic(console)
               << ", in front " << (GetForegroundWindow() == console);
    }

    SettingsSetAside aside_;
};

TEST_F(SummonWin32Test, TheHotkeySentWithSendInputSendsTheConsoleAwayAndSummonsIt) {
    RunningProgram program;
    const HWND console = WaitForConsole(program);
    ASSERT_NE(console, nullptr);
    SetForegroundWindow(console);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == console; }));
    Type(L"abc");
    ASSERT_TRUE(WaitFor([&] { return TextOf(BoxOf(console)) == L"abc"; }));

    PressChord(kHotkey);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(console) || IsIconic(console); }))
        << "the hotkey did not send the console away";
    PressChord(kHotkey);
    EXPECT_TRUE(Summoned(console, L"abc"));
}

TEST_F(SummonWin32Test, AKeyAnotherProgramRegisteredFirstIsReportedAtStart) {
    constexpr int kId = 0x2F00;
    ASSERT_TRUE(RegisterHotKey(nullptr, kId, MOD_CONTROL | MOD_ALT, VK_SPACE));
    RunningProgram program;
    HWND box = nullptr;
    const bool shown = WaitFor([&] { return (box = program.Window(L"Brindlecot", L"#32770")); });
    UnregisterHotKey(nullptr, kId);
    ASSERT_TRUE(shown) << "no message at start-up";
    const std::wstring text = MessageOf(box);
    EXPECT_NE(text.find(L"\"Hotkey\""), std::wstring::npos);
    EXPECT_NE(text.find(L"\"Ctrl+Alt+Space\""), std::wstring::npos);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_NE(WaitForConsole(program), nullptr) << "the console runs without its hotkey";
    EXPECT_FALSE(program.Ended(0));
}

TEST_F(SummonWin32Test, ASecondStartSummonsTheFirstAndWithSlashSMakesItAskForASkin) {
    RunningProgram first;
    const HWND console = WaitForConsole(first);
    ASSERT_NE(console, nullptr);
    SetForegroundWindow(console);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == console; }));
    Type(L"abc");
    ASSERT_TRUE(WaitFor([&] { return TextOf(BoxOf(console)) == L"abc"; }));
    // Another program's window in front of it.
    const HWND other = CreateWindowExW(0, L"STATIC", L"Another program", WS_OVERLAPPEDWINDOW, 0, 0,
                                       400, 300, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(other, SW_SHOW);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));

    RunningProgram second;
    EXPECT_EQ(second.ExitCode(kWaitLimitMs), 0u);
    EXPECT_TRUE(Summoned(console, L"abc"));

    RunningProgram third(L"/s");
    EXPECT_EQ(third.ExitCode(kWaitLimitMs), 0u);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = first.Window(L"Load Skin", L"#32770")); }))
        << "the console did not ask for a skin";
    // Given up, the choice closes the console, as "!loadskin" does.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    HWND error = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (error = first.Window(L"Error", L"#32770")); }));
    PostMessageW(error, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(first.ExitCode(kWaitLimitMs), 0u);
    DestroyWindow(other);
}

} // namespace
} // namespace brindlecot::test
