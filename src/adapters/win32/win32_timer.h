#pragma once

#include "ports/timer.h"

#include <windows.h>

#include <chrono>
#include <functional>

namespace brindlecot::win32 {

// A thread timer, whose WM_TIMER every message loop of the thread dispatches
// to its procedure, a modal box's too. It needs no window of its own: one
// more window made at start-up would delay the console's first frame.
class Win32Timer final : public Timer {
public:
    Win32Timer() = default;
    ~Win32Timer() override;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    void Start(std::chrono::milliseconds delay, std::function<void()> due) override;
    void Stop() override;

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD);

    UINT_PTR id_ = 0; // the system's timer while one waits
    std::function<void()> due_;
};

} // namespace brindlecot::win32
