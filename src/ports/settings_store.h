#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brindlecot {

// The application's name in the per-user store; every section lives under it.
inline constexpr std::string_view kApplicationName = "Brindlecot";

// One value of a section, as a whole section is written.
struct SettingEntry {
    std::string key;
    std::string value;
};

// Who may read a section that is written whole. Every store is the user's
// own; a private section is also kept from other users where the store's
// place on disk would otherwise let them read it.
enum class SectionPrivacy { Ordinary, OwnerOnly };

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
    // Makes the section hold exactly `entries`, in one write where the
    // platform allows it: a reader finds the old section or the new one,
    // never a mix. No entries removes the section.
    virtual void ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                                SectionPrivacy privacy) = 0;
};

} // namespace brindlecot
