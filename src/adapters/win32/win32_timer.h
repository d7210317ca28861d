#pragma once

#include "ports/timer.h"

#include <windows.h>

#include <chrono>
#include <functional>

namespace brindlecot::win32 {

// A window timer on a message-only window of its own, whose WM_TIMER every
// message loop of the thread dispatches, a modal box's too.
class Win32Timer final : public Timer {
public:
    explicit Win32Timer(HINSTANCE instance);
    ~Win32Timer() override;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    void Start(std::chrono::milliseconds delay, std::function<void()> due) override;
    void Stop() override;

private:
    template <class Owner>
    friend LRESULT CALLBACK RouteToOwner(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND hwnd) { hwnd_ = hwnd; }
    void Detach() { hwnd_ = nullptr; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    std::function<void()> due_;
};

} // namespace brindlecot::win32
