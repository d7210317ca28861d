#pragma once

#include "ports/message_boxes.h"

#include <windows.h>

#include <functional>
#include <string_view>
#include <utility>

namespace brindlecot::win32 {

// Message boxes through MessageBoxA, owned by the window that the owner
// function names at the moment a box opens.
class Win32MessageBoxes final : public MessageBoxes {
public:
    using OwnerFunction = std::function<HWND()>;

    // By default the box is owned by the thread's active window, if any.
    explicit Win32MessageBoxes(OwnerFunction owner = GetActiveWindow) : owner_(std::move(owner)) {}

    Choice Show(std::string_view text, Buttons buttons, BoxIcon icon,
                std::string_view title) override;

private:
    OwnerFunction owner_;
};

// MessageBeep rather than Beep: it plays the user's chosen default sound
// (or none, if the user has turned sounds off) and returns at once, where
// Beep holds the thread for the tone's length.
class Win32Beeper final : public Beeper {
public:
    void Beep() override;
};

} // namespace brindlecot::win32
