/*
 * Turns a Hotkey into a trigger text. The held modifiers come first, each followed by "+", then
 * KeyName's name for the key. KeyName names function keys and the special keys directly,
 * lowercases letters, and looks punctuation up in a fixed table. Any other character names itself.
 */
#include "adapters/common/shortcut_trigger.h"

#include <array>
#include <string_view>
#include <utility>

namespace brindlecot {
namespace {

// The keysym names of the printable ASCII characters that are neither
// letters nor digits.
constexpr std::array<std::pair<char, std::string_view>, 32> kPunctuation{{
    {'!', "exclam"},       {'"', "quotedbl"},    {'#', "numbersign"},  {'$', "dollar"},
    {'%', "percent"},      {'&', "ampersand"},   {'\'', "apostrophe"}, {'(', "parenleft"},
    {')', "parenright"},   {'*', "asterisk"},    {'+', "plus"},        {',', "comma"},
    {'-', "minus"},        {'.', "period"},      {'/', "slash"},       {':', "colon"},
    {';', "semicolon"},    {'<', "less"},        {'=', "equal"},       {'>', "greater"},
    {'?', "question"},     {'@', "at"},          {'[', "bracketleft"}, {'\\', "backslash"},
    {']', "bracketright"}, {'^', "asciicircum"}, {'_', "underscore"},  {'`', "grave"},
    {'{', "braceleft"},    {'|', "bar"},         {'}', "braceright"},  {'~', "asciitilde"},
}};

std::string KeyName(const Hotkey& hotkey) {
    switch (hotkey.kind) {
    case HotkeyKeyKind::Function:
        // The function number is written as it is: function 12 gives "F12".
        return "F" + std::to_string(hotkey.function);
    case HotkeyKeyKind::Space:
        return "space";
    case HotkeyKeyKind::Tab:
        return "Tab";
    case HotkeyKeyKind::Enter:
        return "Return";
    case HotkeyKeyKind::Escape:
        return "Escape";
    case HotkeyKeyKind::Character:
        // Character keys leave the switch and are named by the lookups below.
        break;
    }
    const char c = hotkey.character;
    if (c >= 'A' && c <= 'Z') {
        return std::string(1, static_cast<char>(c - 'A' + 'a')); // as keyboards list them
    }
    // A plain search over the 32 entries. A character not in the table, such as a digit, falls
    // through.
    for (const auto& [character, name] : kPunctuation) {
        if (character == c) {
            return std::string(name);
        }
    }
    return std::string(1, c); // a digit names itself
}

} // namespace

std::string ShortcutTrigger(const Hotkey& hotkey) {
    std::string text;
    const HotkeyModifiers& held = hotkey.modifiers;
    // This list fixes the order, not the order the keys are held: Ctrl and Shift with "/" give
    // "CTRL+SHIFT+slash".
    for (const auto& [on, name] : {std::pair{held.ctrl, "CTRL+"}, std::pair{held.alt, "ALT+"},
                                   std::pair{held.shift, "SHIFT+"}, std::pair{held.win, "LOGO+"}}) {
        if (on) {
            text += name;
        }
    }
    return text + KeyName(hotkey);
}

} // namespace brindlecot
