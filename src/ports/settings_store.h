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

// What became of one change to the store. The texts are for the user.
struct StoreWrite {
    // Why the change was not written; empty when it was.
    std::string failure;
    // Where the store keeps its settings: a file, or a registry key. Set
    // whenever another field is.
    std::string place;
    // A store that could not be read whole is copied aside before it is
    // written anew: where the copy went, and what was wrong.
    std::string damagedCopy;
    std::string damage;

    bool Written() const { return failure.empty(); }
};

// Per-user persistent settings: section -> key -> text. Adapters write each
// value atomically so that a crash never leaves a half-written setting, and
// only detect failures: the console decides what the user hears of them.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored value, or `def` when the section or key is missing.
    virtual std::string GetSetting(std::string_view section, std::string_view key,
                                   std::string_view def) const = 0;
    // Creates the section if needed and replaces the value.
    virtual StoreWrite SaveSetting(std::string_view section, std::string_view key,
                                   std::string_view value) = 0;
    // Removes one key; a missing key counts as already removed.
    virtual StoreWrite DeleteSetting(std::string_view section, std::string_view key) = 0;
    // Whether the key is stored at all: an empty value counts, a missing key
    // or section does not.
    virtual bool Contains(std::string_view section, std::string_view key) const = 0;
    // Makes the section hold exactly `entries`, in one write where the
    // platform allows it: a reader finds the old section or the new one,
    // never a mix. No entries removes the section.
    virtual StoreWrite ReplaceSection(std::string_view section,
                                      std::span<const SettingEntry> entries,
                                      SectionPrivacy privacy) = 0;
};

} // namespace brindlecot
