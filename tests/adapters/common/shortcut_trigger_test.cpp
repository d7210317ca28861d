/*
 * Checks ShortcutTrigger, which writes a hotkey as modifier names and then the key's keysym name,
 * joined by '+'.
 */
#include "adapters/common/shortcut_trigger.h"

#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

TEST(ShortcutTriggerTest, NamesTheModifiersThenTheKeysKeysym) {
    const HotkeyModifiers ctrlAlt{.ctrl = true, .alt = true};
    const HotkeyModifiers all{.ctrl = true, .alt = true, .shift = true, .win = true};
    const struct {
        Hotkey key;
        const char* trigger;
    } rows[] = {
        {{ctrlAlt, HotkeyKeyKind::Space, 0, 0}, "CTRL+ALT+space"},
        {{all, HotkeyKeyKind::Character, 'B', 0}, "CTRL+ALT+SHIFT+LOGO+b"},
        {{{.win = true}, HotkeyKeyKind::Function, 0, 24}, "LOGO+F24"},
        {{{}, HotkeyKeyKind::Function, 0, 5}, "F5"},
        {{ctrlAlt, HotkeyKeyKind::Tab, 0, 0}, "CTRL+ALT+Tab"},
        {{ctrlAlt, HotkeyKeyKind::Enter, 0, 0}, "CTRL+ALT+Return"},
        {{ctrlAlt, HotkeyKeyKind::Escape, 0, 0}, "CTRL+ALT+Escape"},
        {{ctrlAlt, HotkeyKeyKind::Character, '7', 0}, "CTRL+ALT+7"},
        {{ctrlAlt, HotkeyKeyKind::Character, '+', 0}, "CTRL+ALT+plus"},
        {{ctrlAlt, HotkeyKeyKind::Character, '!', 0}, "CTRL+ALT+exclam"},
        {{ctrlAlt, HotkeyKeyKind::Character, '\\', 0}, "CTRL+ALT+backslash"},
        {{ctrlAlt, HotkeyKeyKind::Character, '~', 0}, "CTRL+ALT+asciitilde"},
    };
    // Modifiers come in the order CTRL, ALT, SHIFT, LOGO, with win shown as LOGO. Letters go lower
    // case even with SHIFT, and punctuation is spelled out by name.
    for (const auto& row : rows) {
        EXPECT_EQ(ShortcutTrigger(row.key), row.trigger);
    }
}

// The names hold letters, digits and underscores only, as the text needs.
TEST(ShortcutTriggerTest, EveryPunctuationKeyHasAName) {
    // Covers every printable ASCII character from '!' to '~'. substr(5) skips "CTRL+", so only the
    // key name is checked.
    for (char c = '!'; c < 0x7F; ++c) {
        const std::string trigger =
            ShortcutTrigger({{.ctrl = true}, HotkeyKeyKind::Character, c, 0});
        const std::string name = trigger.substr(5);
        for (const char n : name) {
            EXPECT_TRUE((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z') ||
                        (n >= '0' && n <= '9') || n == '_')
                << c << " " << trigger;
        }
    }
}

} // namespace
} // namespace brindlecot::test
