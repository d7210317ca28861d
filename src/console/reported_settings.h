#pragma once

#include "ports/settings_store.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brindlecot {

class MessageBoxes;

// The settings store as the console uses it. A change the store cannot
// write is held here, read back for as long as the console runs, and
// written with the next change once the store takes it again. The user
// hears once that settings cannot be saved (again only after they could be
// in between), and of a damaged store that was copied aside.
class ReportedSettings final : public SettingsStore {
public:
    ReportedSettings(SettingsStore& store, MessageBoxes& messages)
        : store_(store), messages_(messages) {}

    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override;
    StoreWrite SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) override;
    StoreWrite DeleteSetting(std::string_view section, std::string_view key) override;
    bool Contains(std::string_view section, std::string_view key) const override;
    // The section is not held when the store refuses it: its owner writes
    // it whole again with its next change.
    StoreWrite ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                              SectionPrivacy privacy) override;

private:
    using Slot = std::pair<std::string, std::string>;

    // Writes every held change; the first failure stops it.
    StoreWrite WriteHeld();
    void Report(const StoreWrite& write);

    SettingsStore& store_;
    MessageBoxes& messages_;
    std::map<Slot, std::optional<std::string>> held_; // none: a deletion
    bool failureShown_ = false;
};

} // namespace brindlecot
