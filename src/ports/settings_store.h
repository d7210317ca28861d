#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// The application's name in the per-user store; every section lives under it.
inline constexpr std::string_view kApplicationName = "Brindlecot";

// Per-user persistent settings: section -> key -> text. Adapters write each
// value atomically so that a crash never leaves a half-written setting.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored value, or `def` when the section or key is missing.
    virtual std::string GetSetting(std::string_view section, std::string_view key,
                                   std::string_view def) const = 0;
    // Creates the section if needed and replaces the value.
    virtual void SaveSetting(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // Removes one key; a missing key counts as already removed.
    virtual void DeleteSetting(std::string_view section, std::string_view key) = 0;
    // Whether the key is stored at all: an empty value counts, a missing key
    // or section does not.
    virtual bool Contains(std::string_view section, std::string_view key) const = 0;
};

} // namespace brindlecot
