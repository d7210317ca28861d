/*
 * Passes every call through to an in-memory store and logs only reads and saves; deletions and
 * section replacements leave no trace, so a test sees only what GetSetting and SaveSetting were
 * asked.
 */
#pragma once

#include "adapters/null/memory_settings_store.h"

#include <string>
#include <vector>

namespace brindlecot::test {

// An in-memory settings store that also records which sections were read
// and which values were written.
class RecordingSettingsStore final : public SettingsStore {
public:
    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override {
        // The section is logged even when the key is absent and the default comes back; the log is
        // mutable because this method is const.
        sectionsRead.emplace_back(section);
        return values_.GetSetting(section, key, def);
    }
    StoreWrite SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) override {
        // Logged before the inner save runs, so a write that the inner store refuses still appears
        // in the log.
        writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
        return values_.SaveSetting(section, key, value);
    }
    StoreWrite DeleteSetting(std::string_view section, std::string_view key) override {
        return values_.DeleteSetting(section, key);
    }
    StoreWrite ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                              SectionPrivacy privacy) override {
        return values_.ReplaceSection(section, entries, privacy);
    }
    bool Contains(std::string_view section, std::string_view key) const override {
        return values_.Contains(section, key);
    }
    // These two are test-only queries, not overrides, and read the inner store directly.
    int KeyCount(std::string_view section) const { return values_.KeyCount(section); }
    SectionPrivacy PrivacyOf(std::string_view section) const { return values_.PrivacyOf(section); }

    mutable std::vector<std::string> sectionsRead;
    std::vector<std::string> writes; // "Section/Key=value", in order

private:
    MemorySettingsStore values_;
};

} // namespace brindlecot::test
