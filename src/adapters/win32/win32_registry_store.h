#pragma once

#include "ports/settings_store.h"

#include <string>
#include <string_view>

namespace brindlecot::win32 {

// The settings store in the current user's registry: one key per section
// under the root key, each value a REG_SZ. Reads of a missing key or value,
// or of a value of another type, give the default. Writes go through
// RegSetValueExA, which replaces a value in one step; a whole section is
// replaced by renaming a key. A write the registry refuses is reported with
// the system's reason and the section's key.
class Win32RegistryStore final : public SettingsStore {
public:
    // Under HKEY_CURRENT_USER.
    static constexpr std::string_view kDefaultRoot = "Software\\Brindlecot";

    explicit Win32RegistryStore(std::string_view rootKey = kDefaultRoot) : root_(rootKey) {}

    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override;
    StoreWrite SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) override;
    StoreWrite DeleteSetting(std::string_view section, std::string_view key) override;
    bool Contains(std::string_view section, std::string_view key) const override;
    // The user's registry hive is readable by the user alone, whatever the
    // section's privacy.
    StoreWrite ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                              SectionPrivacy privacy) override;

private:
    // A section's new values wait under its name with this added.
    static constexpr std::string_view kStagedSuffix = ".new";

    // The section's key path in the system code page.
    std::string SectionPath(std::string_view section) const;
    StoreWrite Outcome(std::string_view section, long status) const;

    std::string root_;
};

} // namespace brindlecot::win32
