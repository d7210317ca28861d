#pragma once

#include "ports/settings_store.h"

#include <string_view>

namespace brindlecot {

// Typed reads of the settings store. A value that cannot be converted reads
// as the default, so a hand-edited store never stops the console.
int ReadWholeNumberSetting(const SettingsStore& store, std::string_view section,
                           std::string_view key, int def);
bool ReadFlagSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                     bool def);

// Booleans are stored as "True" or "False".
std::string_view FlagText(bool value);

} // namespace brindlecot
