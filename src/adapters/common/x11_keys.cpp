/*
 * Maps hotkeys to X keysyms and looks them up in the server's keyboard and modifier mappings,
 * which arrive as flat tables read through SymbolAt and CodeCount. HeldKey keeps one key's down
 * state and last release time.
 */
#include "adapters/common/x11_keys.h"

#include <algorithm>

namespace brindlecot {
namespace {

// X's keysyms for the named keys (X11/keysymdef.h).
constexpr std::uint32_t kSpace = 0x0020;
constexpr std::uint32_t kTab = 0xFF09;
constexpr std::uint32_t kReturn = 0xFF0D;
constexpr std::uint32_t kEscape = 0xFF1B;
constexpr std::uint32_t kF1 = 0xFFBE; // F2 to F35 follow it

// With 4 symbols per code, code 3 at level 1 reads index 13; an index past the end reads 0.
std::uint32_t SymbolAt(const X11KeyboardMapping& mapping, std::size_t code, int level) {
    const std::size_t index =
        code * static_cast<std::size_t>(mapping.symbolsPerCode) + static_cast<std::size_t>(level);
    return index < mapping.symbols.size() ? mapping.symbols[index] : 0;
}

// Only whole rows count, and the result is 0 when symbolsPerCode is not positive, which guards the
// division: 10 symbols at 4 per code make 2 codes.
std::size_t CodeCount(const X11KeyboardMapping& mapping) {
    return mapping.symbolsPerCode > 0
               ? mapping.symbols.size() / static_cast<std::size_t>(mapping.symbolsPerCode)
               : 0;
}

} // namespace

std::uint32_t X11KeySymbol(const Hotkey& hotkey) {
    switch (hotkey.kind) {
    case HotkeyKeyKind::Function:
        // F3 gives kF1 + 2.
        return kF1 + static_cast<std::uint32_t>(hotkey.function - 1);
    case HotkeyKeyKind::Space:
        return kSpace;
    case HotkeyKeyKind::Tab:
        return kTab;
    case HotkeyKeyKind::Enter:
        return kReturn;
    case HotkeyKeyKind::Escape:
        return kEscape;
    case HotkeyKeyKind::Character:
        break;
    }
    // ASCII characters are their own keysyms.
    const char c = hotkey.character;
    // 'Q' gives 'q'; other characters pass unchanged.
    return static_cast<std::uint32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

std::optional<X11Key> FindX11Key(const X11KeyboardMapping& mapping, std::uint32_t keysym) {
    // The level loop is outermost, so an unshifted match on any key beats a shifted one.
    const int levels = std::min(mapping.symbolsPerCode, 2);
    for (int level = 0; level < levels; ++level) {
        for (std::size_t code = 0; code < CodeCount(mapping); ++code) {
            const std::size_t keyCode = code + static_cast<std::size_t>(mapping.firstCode);
            // Codes above 255 do not fit X11Key's byte.
            if (SymbolAt(mapping, code, level) == keysym && keyCode <= 255) {
                return X11Key{static_cast<std::uint8_t>(keyCode), level == 1};
            }
        }
    }
    return std::nullopt;
}

std::uint16_t X11ModifierBit(const X11KeyboardMapping& keys, const X11ModifierMapping& modifiers,
                             std::span<const std::uint32_t> keysyms, std::uint16_t fallback) {
    const auto perModifier = static_cast<std::size_t>(modifiers.codesPerModifier);
    for (std::size_t modifier = 0; modifier < 8 && perModifier > 0; ++modifier) {
        for (std::size_t i = 0; i < perModifier; ++i) {
            const std::size_t index = modifier * perModifier + i;
            const int code = index < modifiers.codes.size() ? modifiers.codes[index] : 0;
            const int offset = code - keys.firstCode;
            // Slots past the end of codes read as 0, and 0 marks an empty slot.
            if (code == 0 || offset < 0 || static_cast<std::size_t>(offset) >= CodeCount(keys)) {
                continue;
            }
            for (int level = 0; level < keys.symbolsPerCode; ++level) {
                const std::uint32_t symbol =
                    SymbolAt(keys, static_cast<std::size_t>(offset), level);
                if (std::find(keysyms.begin(), keysyms.end(), symbol) != keysyms.end()) {
                    // The first match wins: a match in row 3 returns 1 << 3 = 8.
                    return static_cast<std::uint16_t>(1u << modifier);
                }
            }
        }
    }
    return fallback;
}

bool HeldKey::Press(std::uint32_t time) {
    // A release at 1000 followed by a press at 1000 is a repeat and returns false; a press while
    // the key is already down is a repeat too.
    const bool repeated = down_ || releasedAt_ == time;
    down_ = true;
    // Clearing the release time keeps later presses from matching a stale time.
    releasedAt_.reset();
    return !repeated;
}

void HeldKey::Release(std::uint32_t time) {
    down_ = false;
    releasedAt_ = time;
}

} // namespace brindlecot
