/*
 * Tests the X11 keyboard helpers as pure functions over plain mapping tables. X11KeySymbol gives a
 * hotkey's keysym, and FindX11Key finds the key code and Shift state that type a symbol.
 * X11ModifierBit finds the modifier bit held by keys typing any of some symbols. HeldKey decides
 * which presses of one key count, so that auto-repeat gives one press.
 */
#include "adapters/common/x11_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace brindlecot::test {
namespace {

TEST(X11KeysTest, HotkeysNameTheirKeysBySymbol) {
    // Function key n becomes 0xFFBE + n − 1, so 24 gives 0xFFD5. A letter comes back as its
    // lower-case symbol, and digits and signs come back as themselves.
    const struct {
        Hotkey key;
        std::uint32_t symbol;
    } rows[] = {
        {{{}, HotkeyKeyKind::Space, 0, 0}, 0x0020},
        {{{}, HotkeyKeyKind::Tab, 0, 0}, 0xFF09},
        {{{}, HotkeyKeyKind::Enter, 0, 0}, 0xFF0D},
        {{{}, HotkeyKeyKind::Escape, 0, 0}, 0xFF1B},
        {{{}, HotkeyKeyKind::Function, 0, 1}, 0xFFBE},
        {{{}, HotkeyKeyKind::Function, 0, 24}, 0xFFD5},
        {{{}, HotkeyKeyKind::Character, 'B', 0}, 'b'},
        {{{}, HotkeyKeyKind::Character, '7', 0}, '7'},
        {{{}, HotkeyKeyKind::Character, '+', 0}, '+'},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(X11KeySymbol(row.key), row.symbol) << row.symbol;
    }
}

// Four keys from code 10: "1 !", "a A", "= +", and a keypad "+".
const X11KeyboardMapping kKeys{10, 2, {'1', '!', 'a', 'A', '=', '+', '+', 0}};

TEST(X11KeysTest, FindsTheKeyThatTypesASymbolPreferringOneWithoutShift) {
    // Symbol i of the list sits on code 10 + i / 2, shifted when i is odd. 'a' is symbol 2, code
    // 11 unshifted, and '!' is symbol 1, code 10 shifted.
    EXPECT_EQ(FindX11Key(kKeys, 'a'), (X11Key{11, false}));
    EXPECT_EQ(FindX11Key(kKeys, '!'), (X11Key{10, true}));
    // '+' is both code 12 shifted (symbol 5) and code 13 unshifted (symbol 6); the unshifted key
    // wins though it comes later.
    EXPECT_EQ(FindX11Key(kKeys, '+'), (X11Key{13, false}));
    EXPECT_EQ(FindX11Key(kKeys, 'z'), std::nullopt);
    EXPECT_EQ(FindX11Key(X11KeyboardMapping{}, 'a'), std::nullopt);
}

TEST(X11KeysTest, ModifierBitsComeFromTheKeysThatSetThem) {
    // Code 20 is Num_Lock on Mod2, code 21 Alt_L on Mod1; no Super key.
    const X11KeyboardMapping keys{20, 1, {0xFF7F, 0xFFE9}};
    // There are eight modifiers in X order, Shift, Lock, Control, then Mod1 to Mod5, with two code
    // slots each. So modifier m's slot k is codes[m * 2 + k], and its bit is 1 << m.
    X11ModifierMapping modifiers{2, std::vector<std::uint8_t>(16, 0)};
    modifiers.codes[3 * 2] = 21;     // Mod1
    modifiers.codes[4 * 2 + 1] = 20; // Mod2, second slot
    const std::uint32_t alt[] = {0xFFE9, 0xFFE7};
    const std::uint32_t numLock[] = {0xFF7F};
    const std::uint32_t super[] = {0xFFEB};
    EXPECT_EQ(X11ModifierBit(keys, modifiers, alt, 0), 1u << 3);
    EXPECT_EQ(X11ModifierBit(keys, modifiers, numLock, 0), 1u << 4);
    // No key types this symbol, so the last argument comes back as the answer.
    EXPECT_EQ(X11ModifierBit(keys, modifiers, super, 1u << 6), 1u << 6);
}

TEST(X11KeysTest, AHeldKeyCountsOnceWhicheverWayTheServerRepeatsIt) {
    enum Event { Press, Release };
    const struct {
        const char* how;
        std::vector<std::pair<Event, std::uint32_t>> events;
        std::vector<bool> counted; // for each press
    } rows[] = {
        {"pressed twice", {{Press, 10}, {Release, 90}, {Press, 400}, {Release, 480}}, {true, true}},
        {"repeated as presses",
         {{Press, 10}, {Press, 600}, {Press, 640}, {Release, 700}},
         {true, false, false}},
        {"repeated as releases and presses of one time",
         {{Press, 10}, {Release, 600}, {Press, 600}, {Release, 640}, {Press, 640}, {Release, 700}},
         {true, false, false}},
        {"pressed again after a repeat",
         {{Press, 10}, {Press, 600}, {Release, 700}, {Press, 900}},
         {true, false, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // Each row gets a fresh key. Press returns whether that press counts. A press with no
        // release before it is taken as a repeat, and so is a release followed by a press at the
        // same time.
        HeldKey key;
        std::vector<bool> counted;
        for (const auto& [event, time] : row.events) {
            if (event == Press) {
                counted.push_back(key.Press(time));
            } else {
                key.Release(time);
            }
        }
        EXPECT_EQ(counted, row.counted);
    }
}

} // namespace
} // namespace brindlecot::test
