// The yardstick for the hotkey's summon under Windows: the minimal EDIT
// window, shown, brought to the front and given the keyboard when its
// registered Ctrl+Alt+Space is pressed, and hidden at the next press.

#include <windows.h>

namespace {

// The same id is given to RegisterHotKey; only one hotkey is registered, so WindowProc does not
// check it.
constexpr int kHotkeyId = 1;
// The EDIT child that takes the keyboard; it is set in WinMain before any message is handled.
HWND box = nullptr;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        // The window hides only when it is both visible and in front; a visible window behind
        // another is brought forward instead.
        if (IsWindowVisible(hwnd) && GetForegroundWindow() == hwnd) {
            ShowWindow(hwnd, SW_HIDE);
        } else {
            ShowWindow(hwnd, SW_SHOW);
            SetForegroundWindow(hwnd);
            // The keyboard goes to the edit box rather than to its parent.
            SetFocus(box);
        }
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"HotkeyEditWindow";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"Minimal EDIT window", WS_POPUP | WS_BORDER,
                        200, 200, 300, 40, nullptr, nullptr, instance, nullptr);
    box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 36, 12, 250, 16,
                          window, nullptr, instance, nullptr);
    // MOD_NOREPEAT gives one WM_HOTKEY for a held chord, so holding it does not toggle the window
    // back and forth.
    if (window == nullptr || box == nullptr ||
        !RegisterHotKey(window, kHotkeyId, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, VK_SPACE)) {
        return 1;
    }
    ShowWindow(window, show);
    SetFocus(box);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Key presses become WM_CHAR messages, which the edit box needs in order to take text.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
