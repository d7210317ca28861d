#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// The application's name in the per-user store; every section lives under it.
inline constexpr std::string_view kApplicationName = "Brindlecot";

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
};

} // namespace brindlecot
