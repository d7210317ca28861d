/*
 * Tests ApplicationWords, which turns Application entries, each a name and a file path, into words
 * made of ! plus the name. Replace loads the list. Find looks up a whole line regardless of letter
 * case. Complete gives the alphabetically first word that starts with a prefix. GiveWayTo hides
 * applications whose words appear in the user's list, until the next call.
 */
#include "console/application_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlecot {
namespace {

const Application kFirefox{"Firefox", "/home/u/firefox.desktop"};
const Application kEditor{"\xC3\x89"
                          "diteur de texte",
                          "/usr/editor.desktop"}; // "Éditeur"

// Loads the words through Replace, the only loading route these tests use.
ApplicationWords WordsOf(std::vector<Application> applications) {
    ApplicationWords words;
    words.Replace(std::move(applications));
    return words;
}

TEST(ApplicationWords, KeepsTheFirstOfEqualNamesAndWhatABoxCanHold) {
    // Left out: a later name equal but for letter case, one no one-line box
    // holds, one that is not UTF-8, an empty one and a huge one.
    const std::string editorInSmallLetters = "\xC3\xA9"
                                             "diteur DE TEXTE";
    const ApplicationWords words = WordsOf({
        kFirefox,
        {"FIREFOX", "/usr/firefox.desktop"},
        kEditor,
        {editorInSmallLetters, "/usr/other.desktop"},
        {"Two\nLines", "/usr/two.desktop"},
        {"Caf\xE9", "/usr/latin1.desktop"},
        {"", "/usr/nameless.desktop"},
        {std::string(200000, 'x'), "/usr/huge.desktop"},
    });
    // Of the eight entries only two remain, and Find returns the first given, kFirefox, not the
    // later upper-case name.
    EXPECT_EQ(words.Count(), 2u);
    ASSERT_NE(words.Find("!firefox"), nullptr);
    EXPECT_EQ(*words.Find("!firefox"), kFirefox);
    ASSERT_NE(words.Find("!\xC3\xA9"
                         "diteur de texte"),
              nullptr);
    EXPECT_EQ(*words.Find("!\xC3\xA9"
                          "diteur de texte"),
              kEditor);
}

TEST(ApplicationWords, FindsTheWholeWordWhateverItsLetterCase) {
    const ApplicationWords words = WordsOf({kFirefox, {"XTerm", "/usr/xterm.desktop"}});
    // A line matches only when it is exactly ! plus the name, in any case. A prefix, a missing !,
    // extra leading letters or a trailing blank do not match.
    const struct {
        const char* line;
        bool found;
    } rows[] = {
        {"!Firefox", true},  {"!firefox", true}, {"!FIREFOX", true}, {"Firefox", false},
        {"xfirefox", false}, {"uxterm", false},  {"!firef", false},  {"!firefox ", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(words.Find(row.line) != nullptr, row.found) << row.line;
    }
}

TEST(ApplicationWords, CompletesToTheFirstWordInAlphabeticalOrder) {
    const ApplicationWords words = WordsOf({{"Files", "/f"}, kFirefox, {"feh", "/e"}, kEditor});
    // "!f" gives !feh ahead of !Files and !Firefox, so the ordering ignores case. Text without !
    // or with no matching name completes to an empty string.
    const struct {
        const char* text;
        const char* word;
    } rows[] = {
        {"!f", "!feh"},
        {"!FI", "!Files"},
        {"!fir", "!Firefox"},
        {"!\xC3\xA9"
         "d",
         "!\xC3\x89"
         "diteur de texte"},
        {"!x", ""},
        {"f", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(words.Complete(row.text), row.word) << row.text;
    }
}

TEST(ApplicationWords, GivesWayToTheUsersWordsUntilTheNextCall) {
    ApplicationWords words = WordsOf({{"Files", "/f"}, kFirefox, {"Settings", "/s"}});
    const std::vector<std::string> users = {"!settings", "!files", "?about"};
    // The user's lower-case words hide Settings and Files regardless of case.
    words.GiveWayTo(users);
    EXPECT_EQ(words.Find("!Settings"), nullptr);
    EXPECT_EQ(words.Find("!Files"), nullptr);
    EXPECT_EQ(words.Complete("!fi"), "!Firefox") << "the next word that has not given way";
    EXPECT_EQ(words.Complete("!s"), "");
    // An empty list brings all words back, since each call replaces the previous one.
    words.GiveWayTo({});
    EXPECT_NE(words.Find("!Settings"), nullptr);
    EXPECT_EQ(words.Complete("!fi"), "!Files");
}

} // namespace
} // namespace brindlecot
