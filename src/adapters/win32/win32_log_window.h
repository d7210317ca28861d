#pragma once

#include "adapters/win32/win32_fonts.h"
#include "ports/log_viewer.h"

#include <windows.h>

namespace brindlecot::win32 {

// The "Log" window: a sizeable tool window without a taskbar button, owned
// by nobody, holding one multi-line box that always fills it. Made the first
// time the log is shown, and again after the user has closed it.
class Win32LogWindow final : public LogViewer {
public:
    explicit Win32LogWindow(HINSTANCE instance);
    ~Win32LogWindow() override;
    Win32LogWindow(const Win32LogWindow&) = delete;
    Win32LogWindow& operator=(const Win32LogWindow&) = delete;

    void ShowLog(std::string_view text) override;

    // None until the log is first shown, and after the window has closed.
    HWND Window() const { return hwnd_; }
    HWND TextWindow() const { return text_; }

private:
    template <class Owner>
    friend LRESULT CALLBACK RouteToOwner(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND hwnd) { hwnd_ = hwnd; }
    void Detach() {
        hwnd_ = nullptr;
        text_ = nullptr;
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Create();
    void FitText();
    void ApplyFont(int dpi);

    HINSTANCE instance_;
    OwnedFont font_; // the text's, at the window's resolution
    HWND hwnd_ = nullptr;
    HWND text_ = nullptr;
};

} // namespace brindlecot::win32
