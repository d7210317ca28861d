#pragma once

#include "ports/global_hotkey.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brindlecot {

// The X keysym of a hotkey's key: letters by their small letter, as
// keyboards list them without Shift.
std::uint32_t X11KeySymbol(const Hotkey& hotkey);

// The server's keyboard mapping: for each key code from `firstCode` on,
// `symbolsPerCode` keysyms, the first without Shift, the second with it.
struct X11KeyboardMapping {
    int firstCode = 8;
    int symbolsPerCode = 0;
    std::vector<std::uint32_t> symbols;
};

struct X11Key {
    std::uint8_t code = 0;
    bool shifted = false; // the keysym needs Shift on that key
    friend bool operator==(const X11Key&, const X11Key&) = default;
};

// The key that types the keysym, preferring one that needs no Shift.
std::optional<X11Key> FindX11Key(const X11KeyboardMapping& mapping, std::uint32_t keysym);

// The server's modifier mapping: eight rows (Shift, Lock, Control, Mod1 to
// Mod5) of `codesPerModifier` key codes each, 0 for none.
struct X11ModifierMapping {
    int codesPerModifier = 0;
    std::vector<std::uint8_t> codes;
};

// The state bit of the modifier that any of the keysyms' keys sets (Alt_L
// sets Mod1 on most keyboards, Num_Lock Mod2), or `fallback` when none does.
std::uint16_t X11ModifierBit(const X11KeyboardMapping& keys, const X11ModifierMapping& modifiers,
                             std::span<const std::uint32_t> keysyms, std::uint16_t fallback);

// Tells a key's first press from the presses an X server repeats while it
// is held: those come without a release between them, or, where the server
// does not say it repeats, each after a release of the same time.
class HeldKey {
public:
    // Whether this press is the user's own.
    bool Press(std::uint32_t time);
    void Release(std::uint32_t time);

private:
    bool down_ = false;
    std::optional<std::uint32_t> releasedAt_;
};

} // namespace brindlecot
