#include "adapters/win32/win32_global_hotkey.h"

namespace brindlecot::win32 {
namespace {

constexpr int kHotkeyId = 1;

// The key of a character: letters and digits are their own virtual keys;
// punctuation is where the layout puts it, with Shift if it needs it. A
// character typed with Ctrl or Alt (AltGr) counts as missing: its key with
// those would be another hotkey.
std::optional<VirtualHotkey> CharacterKey(char character) {
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) {
        return VirtualHotkey{static_cast<UINT>(character), 0};
    }
    const SHORT scan = VkKeyScanW(static_cast<wchar_t>(character));
    const int shifts = HIBYTE(scan);
    if (scan == -1 || (shifts & ~1) != 0) {
        return std::nullopt;
    }
    return VirtualHotkey{LOBYTE(scan), (shifts & 1) != 0 ? UINT{MOD_SHIFT} : 0u};
}

} // namespace

std::optional<VirtualHotkey> VirtualHotkeyOf(const Hotkey& hotkey) {
    std::optional<VirtualHotkey> key;
    switch (hotkey.kind) {
    case HotkeyKeyKind::Character:
        key = CharacterKey(hotkey.character);
        break;
    case HotkeyKeyKind::Function:
        key = VirtualHotkey{static_cast<UINT>(VK_F1 + hotkey.function - 1), 0};
        break;
    case HotkeyKeyKind::Space:
        key = VirtualHotkey{VK_SPACE, 0};
        break;
    case HotkeyKeyKind::Tab:
        key = VirtualHotkey{VK_TAB, 0};
        break;
    case HotkeyKeyKind::Enter:
        key = VirtualHotkey{VK_RETURN, 0};
        break;
    case HotkeyKeyKind::Escape:
        key = VirtualHotkey{VK_ESCAPE, 0};
        break;
    }
    if (key) {
        const HotkeyModifiers& held = hotkey.modifiers;
        key->modifiers |= (held.ctrl ? MOD_CONTROL : 0u) | (held.alt ? MOD_ALT : 0u) |
                          (held.shift ? MOD_SHIFT : 0u) | (held.win ? MOD_WIN : 0u);
    }
    return key;
}

Win32GlobalHotkey::~Win32GlobalHotkey() {
    if (registered_) {
        UnregisterHotKey(window_, kHotkeyId);
    }
}

HotkeyRegistration Win32GlobalHotkey::Register(const Hotkey& hotkey) {
    const std::optional<VirtualHotkey> key = VirtualHotkeyOf(hotkey);
    if (!key) {
        return HotkeyRegistration::NotOnKeyboard;
    }
    registered_ = RegisterHotKey(window_, kHotkeyId, key->modifiers | MOD_NOREPEAT, key->key) != 0;
    return registered_ ? HotkeyRegistration::Registered : HotkeyRegistration::Taken;
}

} // namespace brindlecot::win32
