#pragma once

namespace brindlecot {

struct HotkeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool win = false;
    friend bool operator==(const HotkeyModifiers&, const HotkeyModifiers&) = default;
};

enum class HotkeyKeyKind { Character, Function, Space, Tab, Enter, Escape };

// A key with the modifiers held with it, as the "Hotkey" setting names it.
struct Hotkey {
    HotkeyModifiers modifiers;
    HotkeyKeyKind kind = HotkeyKeyKind::Character;
    // Character keys: 'A' to 'Z', '0' to '9', or a punctuation character
    // ('+' for "Plus"); one the keyboard types with Shift takes Shift too.
    char character = 0;
    int function = 0; // Function keys: 1 to 24
    friend bool operator==(const Hotkey&, const Hotkey&) = default;
};

enum class HotkeyRegistration {
    Registered,
    Taken,         // another program holds the key
    NotOnKeyboard, // the keyboard's layout has no such key
    Unsupported,   // the desktop lets no program take keys
    Pending,       // the desktop answers later (Console::HotkeyAnswered)
};

// A key that reaches the console from whatever the user is doing. The front
// end tells the console of each press (held keys count once). A desktop
// that asks the user, or another process, before it grants the key answers
// Pending and gives its answer later.
class GlobalHotkey {
public:
    virtual ~GlobalHotkey() = default;

    virtual HotkeyRegistration Register(const Hotkey& hotkey) = 0;
};

} // namespace brindlecot
