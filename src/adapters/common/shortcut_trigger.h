#pragma once

#include "ports/global_hotkey.h"

#include <string>

namespace brindlecot {

// A hotkey as the freedesktop shortcuts text that the desktop portal's
// global shortcuts take as a preferred trigger: the modifiers CTRL, ALT,
// SHIFT and LOGO, then the key's keysym name (xkbcommon's, without its
// prefix), joined by "+": "CTRL+ALT+space".
std::string ShortcutTrigger(const Hotkey& hotkey);

} // namespace brindlecot
