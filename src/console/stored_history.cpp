/*
 * Keeps the console history in the store's "History" section. StoreHistory and ForgetStoredHistory
 * replace the whole section at once, the second with no entries. ReadStoredHistory reads keys 1 up
 * to kHistorySize back into a HistoryLines.
 */
#include "console/stored_history.h"

#include "console/command_line.h"
#include "ports/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::string_view kHistorySection = "History";

} // namespace

void StoreHistory(SettingsStore& store, const HistoryLines& history) {
    std::vector<SettingEntry> entries;
    for (const std::string& line : history) {
        if (!line.empty() && !line.starts_with(' ')) {
            // The key comes from the count of lines kept so far, so "a", " secret", "b" are stored
            // as 1=a and 2=b.
            entries.push_back({std::to_string(entries.size() + 1), line});
        }
    }
    store.ReplaceSection(kHistorySection, entries, SectionPrivacy::OwnerOnly);
}

HistoryLines ReadStoredHistory(const SettingsStore& store) {
    HistoryLines history{};
    std::size_t count = 0;
    for (int key = 1; key <= kHistorySize; ++key) {
        std::string line = store.GetSetting(kHistorySection, std::to_string(key), "");
        // count grows only for kept lines, so skipped values leave no hole and the unused slots at
        // the end stay empty strings.
        if (CouldBeTypedLine(line)) {
            history[count++] = std::move(line);
        }
    }
    return history;
}

void ForgetStoredHistory(SettingsStore& store) {
    store.ReplaceSection(kHistorySection, {}, SectionPrivacy::OwnerOnly);
}

} // namespace brindlecot
