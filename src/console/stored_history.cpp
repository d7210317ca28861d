#include "console/stored_history.h"

#include "ports/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::string_view kHistorySection = "History";

// Both command boxes hold at most 32767 UTF-16 units, and none of them takes
// more than three bytes of UTF-8.
constexpr std::size_t kMaxLineBytes = 3 * 32767;

bool CouldBeTypedLine(std::string_view text) {
    constexpr std::string_view kLineBreaks("\r\n\0", 3);
    return !text.empty() && text.size() <= kMaxLineBytes &&
           text.find_first_of(kLineBreaks) == std::string_view::npos;
}

} // namespace

void StoreHistory(SettingsStore& store, const HistoryLines& history) {
    std::vector<SettingEntry> entries;
    for (const std::string& line : history) {
        if (!line.empty() && !line.starts_with(' ')) {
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
