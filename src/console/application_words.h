#pragma once

#include "ports/installed_applications.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

// The installed applications as words: "!" and the name, matched without
// regard to letter case, since names are written with capitals and people
// type in small letters.
class ApplicationWords {
public:
    // Keeps the applications with a name whose word a command box could
    // hold, as well-formed UTF-8, and, of names that differ only in letter
    // case, the first.
    void Replace(std::vector<Application> applications);
    // Leaves out, until the next call, the applications whose word is one of
    // `words` but for letter case: the user's own word wins.
    void GiveWayTo(std::span<const std::string> words);

    // The first word in alphabetical order that begins with `text`, letter
    // case ignored; "" when none does.
    std::string Complete(std::string_view text) const;
    // The application whose word the whole line is, letter case ignored;
    // none when there is none.
    const Application* Find(std::string_view line) const;
    std::size_t Count() const { return words_.size(); }

private:
    struct Word {
        std::string folded; // the word in small letters, the key of the order
        Application application;
        bool givenWay = false;
    };
    std::vector<Word>::const_iterator LowerBound(std::string_view folded) const;

    std::vector<Word> words_; // in the order of `folded`
};

} // namespace brindlecot
