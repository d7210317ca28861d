/*
 * Keeps settings in an ordered map keyed by lowered section and key names, plus each section's
 * privacy from its last whole write; every lookup lowers names the same way.
 */
#include "adapters/null/memory_settings_store.h"

#include <algorithm>

namespace brindlecot {
namespace {

// Only A to Z are lowered; other bytes stay as given.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

} // namespace

std::pair<std::string, std::string> MemorySettingsStore::Slot(std::string_view section,
                                                              std::string_view key) {
    return {Lowered(section), Lowered(key)};
}

std::string MemorySettingsStore::GetSetting(std::string_view section, std::string_view key,
                                            std::string_view def) const {
    const auto found = values_.find(Slot(section, key));
    // A missing key yields a copy of def.
    return found == values_.end() ? std::string(def) : found->second;
}

StoreWrite MemorySettingsStore::SaveSetting(std::string_view section, std::string_view key,
                                            std::string_view value) {
    // Saving an existing key, in any letter case, overwrites it.
    values_[Slot(section, key)] = std::string(value);
    return {};
}

StoreWrite MemorySettingsStore::DeleteSetting(std::string_view section, std::string_view key) {
    // Deleting a missing key changes nothing.
    values_.erase(Slot(section, key));
    return {};
}

StoreWrite MemorySettingsStore::ReplaceSection(std::string_view section,
                                               std::span<const SettingEntry> entries,
                                               SectionPrivacy privacy) {
    const std::string name = Lowered(section);
    // Every key of the section goes first, so keys absent from entries are dropped; among
    // duplicate entries, case variants included, the last one wins.
    std::erase_if(values_, [&](const auto& value) { return value.first.first == name; });
    for (const SettingEntry& entry : entries) {
        values_[Slot(section, entry.key)] = entry.value;
    }
    // The privacy is recorded even when entries is empty.
    privacy_[name] = privacy;
    return {};
}

int MemorySettingsStore::KeyCount(std::string_view section) const {
    const std::string name = Lowered(section);
    // Scans the whole map, counting the keys whose section matches.
    return static_cast<int>(std::ranges::count_if(
        values_, [&](const auto& value) { return value.first.first == name; }));
}

SectionPrivacy MemorySettingsStore::PrivacyOf(std::string_view section) const {
    const auto found = privacy_.find(Lowered(section));
    return found == privacy_.end() ? SectionPrivacy::Ordinary : found->second;
}

bool MemorySettingsStore::Contains(std::string_view section, std::string_view key) const {
    return values_.contains(Slot(section, key));
}

} // namespace brindlecot
