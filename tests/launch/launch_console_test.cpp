/*
 * Runs Console on top of the fixture's real launch list, editor, commands and completion, with
 * fakes for every outside service. The tests check that the !newlaunch command and dropped files
 * reach the launch editor or the stored launches. A stored launch can then be completed in the box
 * and run through the fake shell.
 */
#include "console/console.h"
#include "support/enter_key.h"
#include "support/fake_timer.h"
#include "support/fake_user_files.h"
#include "support/launch_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The console with the real launch list and editor behind it.
class LaunchConsoleTest : public LaunchFixture {
protected:
    LaunchConsoleTest() {
        environment.folder = programFolder.FolderText();
        // Each change to the box goes to the console, which completes the text as it is typed.
        consoleView.box.onChange = [this] { console.Change(); };
        console.Load();
    }

    // The change handler is taken away while the line is set, so a submitted line is never
    // completed, and is put back before Enter is pressed.
    void Submit(std::string_view line) {
        auto handler = std::move(consoleView.box.onChange);
        consoleView.box.SetText(line);
        consoleView.box.onChange = std::move(handler);
        PressEnter(console);
    }

    FakeShell shell;
    FakeBeeper beeper;
    FakeClock clock;
    FakeConsoleView consoleView;
    FakeLogViewer log;
    FakeSkin skin;
    FakeTray tray;
    FakeHelpPages help;
    FakeFileLookup files;
    FakeUserFiles userFiles{files};
    FakeTimer timer;
    Console console{{settings, shell, messages, beeper, clock, environment, consoleView, log,
                     fileDialog, files, userFiles, timer},
                    {commands, completion, list, skin, tray, help}};
};

TEST_F(LaunchConsoleTest, NewLaunchTypedInTheEditorCompletesAndRuns) {
    // whileShown runs while the editor is open and plays the user's part in it.
    view.whileShown = [&] {
        view.name.SetText("calc");
        view.path.SetText("calc.exe /x");
        editor.OkClick();
    };
    Submit("!newlaunch");
    ASSERT_THAT(view.openings, SizeIs(1));
    EXPECT_EQ(view.openings[0].owner, EditorOwner::Console);

    // Typing triggers completion against the new launch's name.
    consoleView.box.Type("!ca");
    EXPECT_EQ(consoleView.box.Text(), "!calc");
    PressEnter(console);
    // The stored path is split at its first space into program and arguments.
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"calc.exe", "/x"}));
}

TEST_F(LaunchConsoleTest, PlainDropOpensTheEditorWithTheQuotedPath) {
    view.whileShown = [&] {
        view.name.SetText("editor");
        editor.OkClick();
    };
    const std::vector<std::string> files = {"C:\\My Tools\\edit.exe"};
    // A drop with no modifiers opens the editor with the quoted path and an empty name, and it
    // stores only after OK.
    console.FilesDropped(files, DropModifiers::None);
    ASSERT_THAT(view.openings, SizeIs(1));
    EXPECT_EQ(view.openings[0].path, "\"C:\\My Tools\\edit.exe\"");
    EXPECT_EQ(view.openings[0].name, "");
    EXPECT_EQ(Stored(0, "Path"), "\"C:\\My Tools\\edit.exe\"");
    EXPECT_EQ(list.Caption(0), "editor");
    EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(LaunchConsoleTest, NewLaunchRequestStoresWithoutTheEditor) {
    // With a name and a path given, the launch is stored without opening the editor. Running it
    // keeps the quotes on the program and passes /x as its argument.
    Submit("!newlaunch \"my calc\" \"C:\\Program Files\\calc.exe\" /x");
    EXPECT_THAT(view.openings, IsEmpty());
    Submit("#my calc");
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"\"C:\\Program Files\\calc.exe\"", "/x"}));
}

} // namespace
} // namespace brindlecot::test
