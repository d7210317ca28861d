#pragma once

#include "ports/settings_store.h"

#include <map>
#include <string>
#include <utility>

namespace brindlecot {

// A settings store that lives only as long as the process: for tests and for
// the null front end.
class MemorySettingsStore final : public SettingsStore {
public:
    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override;
    StoreWrite SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) override;
    StoreWrite DeleteSetting(std::string_view section, std::string_view key) override;
    bool Contains(std::string_view section, std::string_view key) const override;
    StoreWrite ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                              SectionPrivacy privacy) override;
    // The number of keys the section holds.
    int KeyCount(std::string_view section) const;
    // How the section was last written whole; Ordinary when it never was.
    SectionPrivacy PrivacyOf(std::string_view section) const;

private:
    // Section and key names match regardless of letter case, as in the
    // registry.
    static std::pair<std::string, std::string> Slot(std::string_view section, std::string_view key);

    std::map<std::pair<std::string, std::string>, std::string> values_;
    std::map<std::string, SectionPrivacy> privacy_;
};

} // namespace brindlecot
