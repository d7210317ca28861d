#include "adapters/win32/win32_log_window.h"

#include "adapters/common/window_designs.h"
#include "adapters/win32/win32_dpi.h"
#include "adapters/win32/win32_screen_units.h"
#include "adapters/win32/win32_text.h"
#include "adapters/win32/win32_window_proc.h"

#include <system_error>

namespace brindlecot::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BrindlecotLog";
constexpr double kTextPoints = 8.0; // the system's dialog font

} // namespace

Win32LogWindow::Win32LogWindow(HINSTANCE instance) : instance_(instance) {}

Win32LogWindow::~Win32LogWindow() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

void Win32LogWindow::ShowLog(std::string_view text) {
    if (hwnd_ == nullptr) {
        Create();
    }
    if (hwnd_ == nullptr) {
        return;
    }
    SetWindowTextW(text_, WideFromUtf8(text).c_str());
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
}

// Its class too is registered only now, which keeps it out of the console's
// start. Inside the console's event handling no exception may cross the
// system's code: a refused class leaves the log unshown.
void Win32LogWindow::Create() {
    try {
        RegisterOwnedWindowClass<Win32LogWindow>(
            instance_, kClassName, 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), "log window");
    } catch (const std::system_error&) {
        return;
    }
    // Sizeable, with a close button only: no minimise or maximise box. Its
    // first size is set once the screen it opens on is known.
    CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, WideFromUtf8(kLogCaption).c_str(),
                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                    CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this);
    if (hwnd_ == nullptr) {
        return;
    }
    text_ = CreateWindowExW(0, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                ES_WANTRETURN,
                            0, 0, 0, 0, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(text_, EM_SETLIMITTEXT, 0, 0); // the log may outgrow the default limit
    const int dpi = WindowDpi(hwnd_);
    ApplyFont(dpi);
    const RECT size = ScreenUnits(dpi).ToPixels(kLogFirstSize);
    SetWindowPos(hwnd_, nullptr, 0, 0, size.right - size.left, size.bottom - size.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitText();
}

void Win32LogWindow::ApplyFont(int dpi) {
    OwnedFont font = DialogFont(kTextPoints, dpi);
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font); // the box no longer uses the old one
}

void Win32LogWindow::FitText() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    MoveWindow(text_, 0, 0, client.right, client.bottom, TRUE);
}

// On another screen the window takes the place and size the system
// suggests, and its text the screen's resolution.
LRESULT Win32LogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (text_ != nullptr) {
            FitText();
        }
        return 0;
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (text_ != nullptr) {
            ApplyFont(LOWORD(wParam));
        }
        return 0;
    }
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

} // namespace brindlecot::win32
