/*
 * Keeps the application words, "!" followed by an application's name, sorted by case-folded text
 * so that every lookup is a binary search. Replace rebuilds the table; GiveWayTo marks the listed
 * words, and Complete and Find then pass over marked entries.
 */
#include "console/application_words.h"

#include "base/text_case.h"
#include "base/utf8.h"
#include "console/command_line.h"

#include <algorithm>
#include <utility>

namespace brindlecot {
namespace {

constexpr std::string_view kPrefix = "!";

std::string WordOf(const Application& application) {
    return std::string(kPrefix) + application.name;
}

} // namespace

void ApplicationWords::Replace(std::vector<Application> applications) {
    words_.clear();
    words_.reserve(applications.size());
    for (Application& application : applications) {
        const std::string word = WordOf(application);
        // Names that are empty, that make invalid UTF-8 or that could not be typed as a line are
        // dropped.
        if (!application.name.empty() && IsValidUtf8(word) && CouldBeTypedLine(word)) {
            words_.push_back({FoldedCase(word), std::move(application)});
        }
    }
    // Stable, so that of equal words the first found stays first and stays.
    std::stable_sort(words_.begin(), words_.end(),
                     [](const Word& a, const Word& b) { return a.folded < b.folded; });
    // unique keeps the first entry of each run of equal folded words, which after the stable sort
    // is the one found first in the input.
    const auto duplicates =
        std::unique(words_.begin(), words_.end(),
                    [](const Word& a, const Word& b) { return a.folded == b.folded; });
    words_.erase(duplicates, words_.end());
}

void ApplicationWords::GiveWayTo(std::span<const std::string> words) {
    // Clearing every mark first makes each call replace the previous set of marks rather than add
    // to it.
    for (Word& word : words_) {
        word.givenWay = false;
    }
    for (const std::string& word : words) {
        const std::string folded = FoldedCase(word);
        // The offset turns LowerBound's const iterator into a mutable one, so the found entry can
        // be marked.
        const auto found = words_.begin() + (LowerBound(folded) - words_.cbegin());
        if (found != words_.end() && found->folded == folded) {
            found->givenWay = true;
        }
    }
}

std::vector<ApplicationWords::Word>::const_iterator
ApplicationWords::LowerBound(std::string_view folded) const {
    return std::lower_bound(words_.begin(), words_.end(), folded,
                            [](const Word& a, std::string_view b) { return a.folded < b; });
}

std::string ApplicationWords::Complete(std::string_view text) const {
    const std::string folded = FoldedCase(text);
    // In sorted order, all words starting with the folded text follow one another from the lower
    // bound. The result is the first unmarked one, or empty when there is none.
    for (auto word = LowerBound(folded); word != words_.end() && word->folded.starts_with(folded);
         ++word) {
        if (!word->givenWay) {
            return WordOf(word->application);
        }
    }
    return {};
}

const Application* ApplicationWords::Find(std::string_view line) const {
    const std::string folded = FoldedCase(line);
    const auto word = LowerBound(folded);
    // The pointer refers into the table, so a later Replace leaves it dangling.
    if (word == words_.end() || word->folded != folded || word->givenWay) {
        return nullptr;
    }
    return &word->application;
}

} // namespace brindlecot
