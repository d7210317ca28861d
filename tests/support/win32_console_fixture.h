#pragma once

#include "adapters/win32/win32_console_window.h"
#include "support/console_wiring.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlecot::test {

// Handles every message waiting for this thread. A quit request left by a
// closed console is dropped: the tests go on.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// What the keyboard sends a box for one key: down, the character it makes
// (if any), up.
inline void PressKey(HWND box, WPARAM key, wchar_t character = 0) {
    SendMessageW(box, WM_KEYDOWN, key, 1);
    if (character != 0) {
        SendMessageW(box, WM_CHAR, character, 1);
    }
    SendMessageW(box, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

inline void TypeCharacters(HWND box, std::wstring_view characters) {
    for (const wchar_t c : characters) {
        SendMessageW(box, WM_CHAR, c, 1);
    }
}

inline std::wstring WindowText(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The box's selection as the control counts it: {start, end}.
inline std::pair<DWORD, DWORD> EditSelection(HWND box) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Whether each pixel of the window, row by row, lies in its region.
inline std::vector<bool> WindowRegionPixels(HWND window, int width, int height) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(window, region), ERROR);
    std::vector<bool> inside;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            inside.push_back(PtInRegion(region, x, y) != 0);
        }
    }
    DeleteObject(region);
    return inside;
}

// The real console window driven by the real console, with recording fakes
// for every other port and part.
class Win32ConsoleFixture : public ::testing::Test,
                            protected ConsoleWiring<win32::Win32ConsoleWindow> {
protected:
    Win32ConsoleFixture() : ConsoleWiring(GetModuleHandleW(nullptr), nullptr) {
        view.Connect(console);
        view.ConnectLaunchMenu(launches);
        commands.LoadCommands(console.AliasFilePath());
        completion.CompleteCommand("");
    }
    ~Win32ConsoleFixture() override { PumpMessages(); }

    HWND Window() const { return view.Window(); }
    HWND Box() const { return view.CommandBoxWindow(); }
    RECT WindowRect() const {
        RECT rect{};
        GetWindowRect(Window(), &rect);
        return rect;
    }
};

} // namespace brindlecot::test
