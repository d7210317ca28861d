#include "adapters/win32/win32_log_window.h"

#include "adapters/common/window_designs.h"
#include "adapters/win32/win32_text.h"
#include "adapters/win32/win32_window_proc.h"

#include <system_error>

namespace brindlecot::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BrindlecotLog";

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
    const RECT size = units_.ToPixels(kLogFirstSize);
    // Sizeable, with a close button only: no minimise or maximise box.
    CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, WideFromUtf8(kLogCaption).c_str(),
                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                    CW_USEDEFAULT, CW_USEDEFAULT, size.right - size.left, size.bottom - size.top,
                    nullptr, nullptr, instance_, this);
    if (hwnd_ == nullptr) {
        return;
    }
    text_ = CreateWindowExW(0, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                ES_WANTRETURN,
                            0, 0, 0, 0, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    SendMessageW(text_, EM_SETLIMITTEXT, 0, 0); // the log may outgrow the default limit
    FitText();
}

void Win32LogWindow::FitText() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    MoveWindow(text_, 0, 0, client.right, client.bottom, TRUE);
}

LRESULT Win32LogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        if (text_ != nullptr) {
            FitText();
        }
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace brindlecot::win32
