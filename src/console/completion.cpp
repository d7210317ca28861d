/*
 * Builds the list of words that typing completes to and searches it. Rebuild gathers "!" plus each
 * launch caption and each command slot that is not a launch slot, and sorts them ignoring ASCII
 * letter case. Once applications are listed, it also keeps a folded copy for case-insensitive
 * lookups and tells the application words which ones they must give way to. CompleteCommand tries
 * an exact-case prefix first, then the folded entries, then the applications.
 */
#include "console/completion.h"

#include "base/text_case.h"
#include "commands/command_table.h"
#include "launch/launch_menu.h"

#include <algorithm>
#include <utility>

namespace brindlecot {
namespace {

// Only A to Z are lowered; the bytes of multi-byte UTF-8 characters compare as they are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The arguments are swapped, so this is true when a sorts after b: "Zip" and "apple" give true,
// since 'z' is greater than 'a'.
bool GreaterIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerAscii(x)) <
               static_cast<unsigned char>(LowerAscii(y));
    });
}

} // namespace

CompletionList::CompletionList(const LaunchMenu& launches, const CommandTable& commands)
    : launches_(launches), commands_(commands) {}

std::string CompletionList::CompleteCommand(std::string_view text) {
    if (text.empty()) {
        Rebuild();
        return {};
    }
    for (const std::string& entry : entries_) {
        if (entry.starts_with(text)) {
            return entry;
        }
    }
    return applicationsListed_ ? CompleteIgnoringCase(text) : std::string();
}

std::string CompletionList::CompleteIgnoringCase(std::string_view text) const {
    const std::string folded = FoldedCase(text);
    // Index i matches across both vectors because foldedEntries_ is built from entries_ in order;
    // the entry is returned in its own letter case.
    for (std::size_t i = 0; i < foldedEntries_.size(); ++i) {
        if (foldedEntries_[i].starts_with(folded)) {
            return entries_[i];
        }
    }
    return applications_.Complete(text);
}

void CompletionList::ListApplications(std::vector<Application> applications) {
    applicationsListed_ = true;
    applications_.Replace(std::move(applications));
    Rebuild();
}

void CompletionList::Rebuild() {
    std::vector<std::string> entries;
    const int items = launches_.ItemCount();
    // A negative item count reserves nothing for launches.
    entries.reserve(static_cast<std::size_t>(std::max(items, 0)) + kCommandSlots);
    for (int i = 0; i < items; ++i) {
        entries.push_back("!" + launches_.Caption(i));
    }
    for (int slot = 0; slot < kCommandSlots; ++slot) {
        if (!CommandTable::IsLaunchSlot(slot)) {
            entries.push_back(commands_.Slot(slot));
        }
    }
    // An exchange sort, not std::sort: words equal but for letter case keep
    // the exact order this sort leaves them in, and lookups depend on it.
    for (std::size_t j = 0; j + 1 < entries.size(); ++j) {
        for (std::size_t k = j + 1; k < entries.size(); ++k) {
            if (GreaterIgnoringCase(entries[j], entries[k])) {
                std::swap(entries[j], entries[k]);
            }
        }
    }
    entries_ = std::move(entries);
    if (applicationsListed_) {
        foldedEntries_.clear();
        for (const std::string& entry : entries_) {
            foldedEntries_.push_back(FoldedCase(entry));
        }
        // The whole sorted list is passed, so any application whose word folds to a built-in's or
        // a launch's stays hidden until the next rebuild.
        applications_.GiveWayTo(entries_);
    }
}

} // namespace brindlecot
