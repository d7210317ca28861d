#pragma once

#include "ports/global_hotkey.h"

#include <windows.h>

#include <optional>

namespace brindlecot::win32 {

// The hotkey as Windows registers it for a window: held keys repeat no
// WM_HOTKEY (MOD_NOREPEAT). The window passes each WM_HOTKEY on.
class Win32GlobalHotkey final : public GlobalHotkey {
public:
    explicit Win32GlobalHotkey(HWND window) : window_(window) {}
    ~Win32GlobalHotkey() override;
    Win32GlobalHotkey(const Win32GlobalHotkey&) = delete;
    Win32GlobalHotkey& operator=(const Win32GlobalHotkey&) = delete;

    HotkeyRegistration Register(const Hotkey& hotkey) override;

private:
    HWND window_;
    bool registered_ = false;
};

// The virtual key and the MOD_ flags of a hotkey on the keyboard's layout;
// nothing when the layout has no key for its character.
struct VirtualHotkey {
    UINT key = 0;
    UINT modifiers = 0;
};
std::optional<VirtualHotkey> VirtualHotkeyOf(const Hotkey& hotkey);

} // namespace brindlecot::win32
