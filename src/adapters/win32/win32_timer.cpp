#include "adapters/win32/win32_timer.h"
#include "adapters/win32/win32_window_proc.h"

#include <system_error>
#include <utility>

namespace brindlecot::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BrindlecotTimer";
constexpr UINT_PTR kTimerId = 1;

} // namespace

Win32Timer::Win32Timer(HINSTANCE instance) {
    RegisterOwnedWindowClass<Win32Timer>(instance, kClassName, 0, nullptr, "timer window");
    CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    if (hwnd_ == nullptr) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create the timer window");
    }
}

Win32Timer::~Win32Timer() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

// Setting the same timer again replaces it, its delay counted anew.
void Win32Timer::Start(std::chrono::milliseconds delay, std::function<void()> due) {
    due_ = std::move(due);
    SetTimer(hwnd_, kTimerId, static_cast<UINT>(delay.count()), nullptr);
}

void Win32Timer::Stop() {
    KillTimer(hwnd_, kTimerId);
    due_ = nullptr;
}

// The call is taken first: it may start the timer again.
LRESULT Win32Timer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kTimerId) {
        KillTimer(hwnd_, kTimerId);
        if (auto due = std::exchange(due_, nullptr)) {
            due();
        }
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace brindlecot::win32
