#pragma once

#include "ports/global_hotkey.h"

#include <optional>
#include <string_view>

namespace brindlecot {

// The key of the "Hotkey" setting when nothing is stored.
inline constexpr std::string_view kDefaultHotkey = "Ctrl+Alt+Space";

// A key text such as "Ctrl+Alt+Space": any of the modifiers Ctrl, Alt, Shift
// and Win, each once and in any order, then one key, joined by "+". Spaces
// around the names do not count, nor does letter case. The key is a letter,
// a digit, F1 to F24, Space, Tab, Enter, Escape, Plus, or a punctuation
// character. Without Ctrl, Alt or Win only a function key serves: any other
// key would be taken from every program's typing. Nothing when the text is
// none of these.
std::optional<Hotkey> ReadHotkey(std::string_view text);

// Whether the text switches the hotkey off: empty, or spaces only.
bool IsNoHotkey(std::string_view text);

} // namespace brindlecot
