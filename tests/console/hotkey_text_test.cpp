/*
 * Checks ReadHotkey, which reads a text such as "Ctrl+Alt+Space" into a Hotkey made of modifier
 * flags and one key, or refuses it. It also checks IsNoHotkey, which tells a blank text apart from
 * one that must be read. The three helpers build the expected Hotkey for a printable character, a
 * named key or a function key, each leaving the fields of the other kinds zero.
 */
#include "console/hotkey_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindlecot::test {
namespace {

// Designated initialisers set only the named flags; the rest stay false.
constexpr HotkeyModifiers kCtrlAlt{.ctrl = true, .alt = true};

Hotkey Character(HotkeyModifiers modifiers, char c) {
    return {modifiers, HotkeyKeyKind::Character, c, 0};
}
Hotkey Named(HotkeyModifiers modifiers, HotkeyKeyKind kind) {
    return {modifiers, kind, 0, 0};
}
Hotkey Function(HotkeyModifiers modifiers, int number) {
    return {modifiers, HotkeyKeyKind::Function, 0, number};
}

TEST(HotkeyTextTest, ReadsModifiersAndOneKey) {
    const struct {
        const char* text;
        Hotkey key;
    } rows[] = {
        {"Ctrl+Alt+Space", Named(kCtrlAlt, HotkeyKeyKind::Space)},
        {" alt +  CTRL+space ", Named(kCtrlAlt, HotkeyKeyKind::Space)},
        {"Win+Tab", Named({.win = true}, HotkeyKeyKind::Tab)},
        {"Ctrl+Shift+Enter", Named({.ctrl = true, .shift = true}, HotkeyKeyKind::Enter)},
        {"Alt+escape", Named({.alt = true}, HotkeyKeyKind::Escape)},
        {"Ctrl+Alt+b", Character(kCtrlAlt, 'B')},
        {"Ctrl+Alt+7", Character(kCtrlAlt, '7')},
        {"Ctrl+Alt+Plus", Character(kCtrlAlt, '+')},
        {"Ctrl+Alt+plus", Character(kCtrlAlt, '+')},
        {"Win+`", Character({.win = true}, '`')},
        {"Ctrl+Shift+Alt+Win+;", Character({true, true, true, true}, ';')},
        {"F1", Function({}, 1)},
        {"shift+f24", Function({.shift = true}, 24)},
        {"Ctrl+F12", Function({.ctrl = true}, 12)},
        {"Ctrl+f", Character({.ctrl = true}, 'F')}, // the letter
    };
    // Spaces around each part and the case of names are ignored, and modifiers come in any order.
    // Letters are kept in upper case, "Plus" stands for '+', and "F" is a function key only when
    // followed by a number from 1 to 24; alone, "f" is the letter.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ReadHotkey(row.text), std::optional<Hotkey>(row.key));
    }
}

TEST(HotkeyTextTest, RefusesTextsThatNameNoUsableKey) {
    // `why` is only the reason printed with a row that fails.
    const struct {
        const char* text;
        const char* why;
    } rows[] = {
        {"Space", "taken from every program's typing"},
        {"Shift+A", "the same with Shift"},
        {"Ctrl+Alt", "no key"},
        {"Ctrl+Alt+", "no key after the last +"},
        {"Ctrl++", "+ is written Plus"},
        {"+Space", "an empty modifier"},
        {"Ctrl+Ctrl+Space", "a modifier twice"},
        {"Control+Alt+Space", "not a modifier's name"},
        {"Ctrl+Alt+Spcae", "no key's name"},
        {"Ctrl+Alt+AB", "two letters"},
        {"Ctrl+Alt+Space+Tab", "two keys"},
        {"Ctrl+F0", "no such function key"},
        {"Ctrl+F25", "no such function key"},
        {"Ctrl+F01", "a number with a leading zero"},
        {"Ctrl+F1x", "not a number"},
        {"Ctrl+Alt+\xC3\xA9", "not a key of every keyboard"},
        {"Ctrl+Alt+\t", "not a printable character"},
    };
    // A character or named key with no modifier, or with Shift alone, is refused, as is any text
    // that names no single key or puts a modifier twice.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + ": " + row.why);
        EXPECT_EQ(ReadHotkey(row.text), std::nullopt);
    }
}

TEST(HotkeyTextTest, OnlyABlankTextSwitchesTheHotkeyOff) {
    // Text made only of whitespace switches the hotkey off; unreadable text such as "nonsense" is
    // not blank, so it is left for ReadHotkey to refuse.
    EXPECT_TRUE(IsNoHotkey(""));
    EXPECT_TRUE(IsNoHotkey("  \t "));
    EXPECT_FALSE(IsNoHotkey("nonsense"));
}

} // namespace
} // namespace brindlecot::test
