/*
 * Turns a hotkey text into a Hotkey. ReadHotkey splits the text at each '+', passes every piece
 * before the last to AddModifier, and passes the last piece to ReadKey. AddModifier sets one flag
 * in a shared HotkeyModifiers and refuses unknown names and repeats. ReadKey tries, in order, a
 * function-key number, the named keys, "Plus", then a single printable character. Trimmed and
 * SameName keep surrounding spaces and ASCII letter case from counting. IsNoHotkey separately
 * recognises a blank text, which switches the hotkey off rather than being wrong.
 */
#include "console/hotkey_text.h"

#include <array>
#include <charconv>

namespace brindlecot {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // The length runs from the first to the last non-space character, so " Alt " gives first 1,
    // last 3 and length 3, which is "Alt".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Only ASCII letters change; any other byte compares as it is.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) {
            return false;
        }
    }
    return true;
}

// Sets the modifier the name stands for; false for another name or one
// already set.
bool AddModifier(std::string_view name, HotkeyModifiers& modifiers) {
    const std::array<std::pair<std::string_view, bool*>, 4> names{{{"Ctrl", &modifiers.ctrl},
                                                                   {"Alt", &modifiers.alt},
                                                                   {"Shift", &modifiers.shift},
                                                                   {"Win", &modifiers.win}}};
    for (const auto& [known, flag] : names) {
        if (SameName(name, known)) {
            // The result is whether the flag was still clear, so in "Ctrl+ctrl+A" the second Ctrl
            // returns false and the whole text is refused.
            const bool first = !*flag;
            *flag = true;
            return first;
        }
    }
    return false;
}

// "F1" to "F24", without leading zeros.
std::optional<int> FunctionNumber(std::string_view name) {
    // Checking name[1] refuses "F0" and leading zeros such as "F01", which from_chars would
    // otherwise read as 1; a lone "F" fails the size check and later reads as the letter F.
    if (name.size() < 2 || Upper(name[0]) != 'F' || name[1] == '0') {
        return std::nullopt;
    }
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + 1, end, number);
    // A leftover character, as in "F1x", fails the stop check; "F25" or "F-1" parse but fall
    // outside 1 to 24.
    if (error != std::errc() || stop != end || number < 1 || number > 24) {
        return std::nullopt;
    }
    return number;
}

std::optional<Hotkey> ReadKey(std::string_view name) {
    Hotkey key;
    // Function keys are tried first, so "f12" becomes F12 rather than failing as a two-character
    // key.
    if (const auto number = FunctionNumber(name)) {
        key.kind = HotkeyKeyKind::Function;
        key.function = *number;
        return key;
    }
    const std::array<std::pair<std::string_view, HotkeyKeyKind>, 4> named{
        {{"Space", HotkeyKeyKind::Space},
         {"Tab", HotkeyKeyKind::Tab},
         {"Enter", HotkeyKeyKind::Enter},
         {"Escape", HotkeyKeyKind::Escape}}};
    for (const auto& [known, kind] : named) {
        if (SameName(name, known)) {
            key.kind = kind;
            return key;
        }
    }
    if (SameName(name, "Plus")) {
        key.character = '+';
        return key;
    }
    // A letter, a digit or a punctuation character ('+' cannot come here:
    // it joins the names).
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) {
        // The character is stored upper-case, so "Ctrl+Alt+a" and "Ctrl+Alt+A" give the same
        // Hotkey.
        key.character = Upper(name[0]);
        return key;
    }
    return std::nullopt;
}

} // namespace

std::optional<Hotkey> ReadHotkey(std::string_view text) {
    HotkeyModifiers modifiers;
    std::size_t start = 0;
    // Every '+' closes a modifier piece. "Ctrl + Alt+Space" gives "Ctrl ", " Alt", then the key
    // "Space". "Ctrl++" leaves an empty piece between the pluses, which AddModifier refuses, so a
    // plus key has to be written "Plus".
    for (std::size_t plus = text.find('+'); plus != std::string_view::npos;
         plus = text.find('+', start)) {
        if (!AddModifier(Trimmed(text.substr(start, plus - start)), modifiers)) {
            return std::nullopt;
        }
        start = plus + 1;
    }
    // A text without '+' arrives here whole, with start still 0; a blank piece fails in ReadKey
    // because its size is 0.
    std::optional<Hotkey> key = ReadKey(Trimmed(text.substr(start)));
    if (!key) {
        return std::nullopt;
    }
    key->modifiers = modifiers;
    // Without Ctrl, Alt or Win the key would be taken from every program's
    // typing; function keys are seldom typed.
    const bool typedAlone = !modifiers.ctrl && !modifiers.alt && !modifiers.win;
    // Shift does not count here: "Shift+A" is refused, while a bare "F5" passes.
    if (typedAlone && key->kind != HotkeyKeyKind::Function) {
        return std::nullopt;
    }
    return key;
}

bool IsNoHotkey(std::string_view text) {
    // An empty or all-space text would also fail ReadHotkey; checking it first keeps "off" apart
    // from a mistyped key.
    return Trimmed(text).empty();
}

} // namespace brindlecot
