/*
 * Drives the command box through the shared console fixture, which connects the box, the console,
 * the completion list, the launches and the settings. Typing completes the text to a word from the
 * list and selects the untyped tail, and Backspace takes a completion back. Up and Down walk a
 * history of submitted lines, and Enter runs a line only on the release of a press. A test types
 * into view.box, then checks both the box's text and selection and console state such as
 * CompletionStart, where -1 means no completion is active.
 */
#include "support/console_fixture.h"
#include "support/enter_key.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace brindlecot::test {
namespace {

using CommandBoxTest = ConsoleFixture;

TEST_F(CommandBoxTest, TypingCompletesToTheFirstWordAndSelectsTheTail) {
    // "!l" first matches "!loadskin"; the two typed characters stay, and CompletionStart 2 marks
    // where the selected tail begins.
    view.box.Type("!l");
    EXPECT_EQ(view.box.Text(), "!loadskin");
    EXPECT_EQ(view.box.SelectedText(), "oadskin");
    EXPECT_EQ(console.CompletionStart(), 2);
    // Typing over the selection gives "!log", the prefix of "!log off", so the tail now starts at
    // 4.
    view.box.Type("og");
    EXPECT_EQ(view.box.Text(), "!log off");
    EXPECT_EQ(view.box.SelStart(), 4);
    EXPECT_EQ(view.box.SelectedText(), " off");
    EXPECT_EQ(console.CompletionStart(), 4);
}

TEST_F(CommandBoxTest, LookupIsCaseSensitive) {
    view.box.Type("!S");
    EXPECT_EQ(view.box.Text(), "!S");
    // In the case-sensitive lookup no word begins "!S", so the text stays as typed.
    EXPECT_EQ(console.CompletionStart(), -1);
}

TEST_F(CommandBoxTest, PlaceholderLaunchIsOfferedLikeAnyWord) {
    view.box.Type("!<");
    EXPECT_EQ(view.box.Text(), "!<empty>");
}

TEST_F(CommandBoxTest, BoxThatRaisesChangeOnlyForNewTextCompletesTheSame) {
    // This box raises a change only when its text differs, and completion must still happen.
    view.box.raiseChangeForSameText = false;
    view.box.Type("?a");
    EXPECT_EQ(view.box.Text(), "?about");
    EXPECT_EQ(view.box.SelectedText(), "bout");
}

TEST_F(CommandBoxTest, BackspaceTakesBackTheTailAndTheLastTypedCharacter) {
    view.box.Type("!lo");
    ASSERT_EQ(view.box.Text(), "!loadskin");
    // The console takes back the selected tail and the typed 'o', leaving "!l", which completes
    // again to "!loadskin" with its tail at 2; the box's own Backspace afterwards leaves that
    // unchanged.
    console.KeyDown(Key::Backspace);
    view.box.DefaultBackspace();
    EXPECT_EQ(view.box.Text(), "!loadskin");
    EXPECT_EQ(view.box.SelectedText(), "oadskin");
    EXPECT_EQ(console.CompletionStart(), 2);
}

TEST_F(CommandBoxTest, BackspaceWithoutACompletionIsLeftToTheBox) {
    view.box.Type("dir x");
    // No completion is active, so the box's own Backspace just deletes the 'x'.
    console.KeyDown(Key::Backspace);
    view.box.DefaultBackspace();
    EXPECT_EQ(view.box.Text(), "dir ");
}

TEST_F(CommandBoxTest, BackspaceOverAWholeSelectionAtTheStartEmptiesTheBox) {
    SetBoxQuietly("notepad");
    view.box.Select(0, 7); // CompletionStart is still its start value 0
    // With all the text selected from position 0, Backspace clears the box.
    console.KeyDown(Key::Backspace);
    EXPECT_EQ(view.box.Text(), "");
}

TEST_F(CommandBoxTest, BackspaceRemovesAWholeMultiByteCharacter) {
    // Positions count bytes, and each accented letter takes two: "!café c" is 8 bytes.
    launches.names = {"caf\xC3\xA9 cr\xC3\xA8me"};
    completion.CompleteCommand("");
    view.box.Type("!caf\xC3\xA9 c");
    ASSERT_EQ(view.box.Text(), "!caf\xC3\xA9 cr\xC3\xA8me");
    console.KeyDown(Key::Backspace);
    view.box.DefaultBackspace();
    EXPECT_EQ(view.box.Text(), "!caf\xC3\xA9 cr\xC3\xA8me");
    // Taking back the typed "c" leaves "!café ", 7 bytes, which completes again with its tail at
    // 7.
    EXPECT_EQ(console.CompletionStart(), 7);
    console.KeyDown(Key::Backspace);
    // The first press takes the space, leaving the tail at 6; the second removes both bytes of
    // "é", so the start is 4, not 5.
    console.KeyDown(Key::Backspace);
    EXPECT_EQ(view.box.Text(), "!caf\xC3\xA9 cr\xC3\xA8me");
    EXPECT_EQ(console.CompletionStart(), 4);
}

TEST_F(CommandBoxTest, UpAndDownWalkTheHistory) {
    // With no history, Up changes nothing and the index stays -1.
    console.KeyUp(Key::Up);
    EXPECT_EQ(view.box.Text(), "");
    EXPECT_EQ(console.State().HistoryIndex, -1);
    for (const char* line : {"one", "two", "three"}) {
        Submit(line);
    }
    std::vector<std::string> shown;
    // Three lines, four presses: the fourth stays on the oldest, and each recalled line is
    // selected whole.
    for (int i = 0; i < 4; ++i) {
        console.KeyUp(Key::Up);
        shown.push_back(view.box.Text());
        EXPECT_EQ(view.box.SelectedText(), view.box.Text());
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("three", "two", "one", "one"));
    // From "one" at index 2, two Downs reach "three" at index 0. A third returns to an empty box
    // at -1, and further Down stays there.
    console.KeyUp(Key::Down);
    console.KeyUp(Key::Down);
    EXPECT_EQ(view.box.Text(), "three");
    console.KeyUp(Key::Down);
    EXPECT_EQ(view.box.Text(), "");
    EXPECT_EQ(console.State().HistoryIndex, -1);
    console.KeyUp(Key::Down);
    EXPECT_EQ(view.box.Text(), "");
}

TEST_F(CommandBoxTest, UpStopsAtTheOldestOfTwentyFiveLines) {
    for (int i = 1; i <= 30; ++i) {
        Submit("line " + std::to_string(i));
    }
    for (int i = 0; i < 30; ++i) {
        console.KeyUp(Key::Up);
    }
    EXPECT_EQ(console.State().HistoryIndex, 24);
    EXPECT_EQ(view.box.Text(), "line 6");
}

TEST_F(CommandBoxTest, RecalledLineIsCompletedAndWhollySelected) {
    // The history keeps "!lo" as typed; recalling it completes it again, and then the whole line
    // is selected.
    Submit("!lo");
    console.KeyUp(Key::Up);
    EXPECT_EQ(view.box.Text(), "!loadskin");
    EXPECT_EQ(view.box.SelectedText(), "!loadskin");
}

TEST_F(CommandBoxTest, EnterRunsTheLineAndClearsTheBox) {
    view.box.Type("#2*3");
    PressEnter(console);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The result of "#2*3" is shown in one message box.
    EXPECT_EQ(messages.shown[0].text, "6");
    EXPECT_EQ(view.box.Text(), "");
}

TEST_F(CommandBoxTest, LaunchWithANonAsciiNameCompletesAndRuns) {
    launches.names = {"caf\xC3\xA9"}; // "café"
    // The list must be rebuilt before a changed launch name can be offered.
    completion.CompleteCommand("");
    settings.SaveSetting("Launch0", "Path", "coffee");
    view.box.Type("!ca");
    EXPECT_EQ(view.box.Text(), "!caf\xC3\xA9");
    // The tail begins after the three typed bytes and holds both bytes of "é".
    EXPECT_EQ(view.box.SelectedText(), "f\xC3\xA9");
    PressEnter(console);
    // Enter runs the launch's saved Path, "coffee", with no arguments.
    EXPECT_THAT(shell.runs, ::testing::ElementsAre(ShellCall{"coffee", ""}));
}

// Enter's press and release, as they reach the command box.
struct EnterKeys {
    const char* name;
    const char* keys; // P: a press, R: a release
    // How many times the line should run; each run shows one error box, so boxes shown count runs.
    std::size_t runs;
    friend void PrintTo(const EnterKeys& row, std::ostream* out) { *out << row.keys; }
};

class EnterKeyTest : public ConsoleFixture, public ::testing::WithParamInterface<EnterKeys> {};

TEST_P(EnterKeyTest, RunsTheLineOnlyAtTheReleaseOfAPressTheBoxReceived) {
    SetBoxQuietly("#1/0"); // the error keeps the line in the box, to run again
    // Replays the row's letters in order as Enter presses and releases.
    for (const char* key = GetParam().keys; *key != '\0'; ++key) {
        if (*key == 'P') {
            console.KeyDown(Key::Enter);
        } else {
            console.KeyUp(Key::Enter);
        }
    }
    EXPECT_EQ(messages.shown.size(), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Console, EnterKeyTest,
                         ::testing::Values(EnterKeys{"PressAndRelease", "PR", 1},
                                           EnterKeys{"ReleaseAlone", "R", 0},
                                           // A held key repeats its press.
                                           EnterKeys{"AutoRepeated", "PPPR", 1},
                                           // The press closed the message box; its release comes
                                           // back to the box.
                                           EnterKeys{"ReleaseAfterABoxClosed", "PRR", 1},
                                           EnterKeys{"TwoPresses", "PRPR", 2}),
                         [](const ::testing::TestParamInfo<EnterKeys>& info) {
                             // The row's name becomes the test's name.
                             return std::string(info.param.name);
                         });

TEST_F(CommandBoxTest, ReloadedAliasWordsAreOfferedOnlyAfterTheNextRebuild) {
    WriteAliasFile("[quit]\ncmd=!zzz\n");
    // Reloading the alias file does not change the list already built, so "!z" matches nothing
    // yet.
    Submit("!getcmd");
    view.box.Type("!z");
    EXPECT_EQ(view.box.Text(), "!z");
    // Rebuild, then clear the box without typing so "!z" is typed afresh.
    completion.CompleteCommand("");
    SetBoxQuietly("");
    view.box.Type("!z");
    EXPECT_EQ(view.box.Text(), "!zzz");
}

TEST(CompletionListTest, HoldsLaunchesAndTheFortyWordsInCaseInsensitiveOrder) {
    FakeLaunchMenu launches;
    // Four launch names that differ only in case.
    launches.names = {"B", "a", "b", "A"};
    CommandTable commands;
    commands.LoadCommands("");
    CompletionList completion(launches, commands);
    EXPECT_EQ(completion.CompleteCommand(""), "");
    const auto& entries = completion.Entries();
    // 4 launches plus 40 command words make 44 entries.
    ASSERT_EQ(entries.size(), 44u);
    // Comparing byte by byte after tolower, the entries are in ascending order.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](auto& x, auto& y) {
        return std::lexicographical_compare(
            x.begin(), x.end(), y.begin(), y.end(),
            [](char p, char q) { return std::tolower(p) < std::tolower(q); });
    }));
    // Words equal but for case stay in the order the exchange sort leaves.
    std::vector<std::string> launchEntries;
    // Only launch entries here are two characters, "!" plus one letter, so this picks them out.
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(launchEntries),
                 [](const std::string& entry) { return entry.size() == 2; });
    EXPECT_THAT(launchEntries, ::testing::ElementsAre("!a", "!A", "!b", "!B"));
    // "!browse" appears exactly once, and there is no "explorer.exe" entry.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "!browse"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "explorer.exe"), 0);
}

} // namespace
} // namespace brindlecot::test
