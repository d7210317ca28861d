/*
 * Tests how the console carries out a submitted line. Each test writes settings, the alias file or
 * fake answers through the ConsoleFixture, submits lines with Submit, and checks what the fakes
 * recorded: shell runs, message boxes, history, the command log, window and tray changes, skin
 * calls and launches. Three parameterised suites give rows of shell lines, confirmed system exits
 * and built-in words that share an alias word, and PrintTo names each failing row by a short text
 * instead of its raw bytes.
 */
#include "support/console_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

using ExecuteCommandTest = ConsoleFixture;

// With logging on, an empty line is neither logged nor run, but it still takes the newest history
// slot as "".
TEST_F(ExecuteCommandTest, EmptyBoxDoesNothing) {
    console.State().LogCommands = true;
    Submit("");
    EXPECT_EQ(console.State().CommandLog, "");
    EXPECT_EQ(console.State().History[0], "");
    EXPECT_TRUE(shell.runs.empty());
}

// Logging starts with the line after "!log on", so that line is not in the log. "!log off" is
// still logged because it is recorded before the flag clears, and "calc" after it is not. Each
// entry is date, " - ", time, " -- ", the line and CRLF, and the fake clock gives the same moment
// every time.
TEST_F(ExecuteCommandTest, LogsEachLineWithDateAndTime) {
    Submit("!log on");
    Submit("notepad");
    Submit("!log off");
    Submit("calc");
    EXPECT_EQ(console.State().CommandLog,
              "11/12/2001 - 10:03:15 PM -- notepad\r\n11/12/2001 - 10:03:15 PM -- !log off\r\n");
}

TEST_F(ExecuteCommandTest, HistoryKeepsTheLast25LinesNewestFirst) {
    console.State().HistoryIndex = 3;
    for (int i = 1; i <= 26; ++i) {
        Submit("line " + std::to_string(i));
    }
    Submit("line 26");
    EXPECT_EQ(console.State().History[0], "line 26");
    EXPECT_EQ(console.State().History[1], "line 26");
    EXPECT_EQ(console.State().History[24], "line 3");
    EXPECT_EQ(console.State().HistoryIndex, -1);
}

// One shell-line row: the typed line and the single ShellCall it must produce.
struct ShellRow {
    std::string line;
    ShellCall expected;
};

void PrintTo(const ShellRow& row, std::ostream* out) {
    *out << row.line;
}

class ShellLineTest : public ConsoleFixture, public ::testing::WithParamInterface<ShellRow> {};

// Everything up to the first space outside quotes is the program. The rest goes over as it stands,
// quotes and characters such as & and * included, and the box empties after the run.
TEST_P(ShellLineTest, SplitsAtTheFirstUnquotedSpaceAndClearsTheBox) {
    Submit(GetParam().line);
    EXPECT_THAT(shell.runs, ElementsAre(GetParam().expected));
    EXPECT_EQ(view.box.Text(), "");
}

// Besides plain lines, built-in words such as "!settings" and "@display" map to a fixed program
// and argument text, checked here exactly as written.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShellLineTest,
    ::testing::Values(
        ShellRow{"notepad c: b.txt", {"notepad", "c: b.txt"}},
        ShellRow{"\"C:\\Program Files\\x y.exe\" -a \"b c\"",
                 {"\"C:\\Program Files\\x y.exe\"", "-a \"b c\""}},
        ShellRow{"explorer.exe", {"explorer.exe", ""}},
        ShellRow{"cmd /c \"del *\" & echo", {"cmd", "/c \"del *\" & echo"}},
        ShellRow{"!settings", {"explorer.exe", ""}},
        ShellRow{"@display", {"control.exe", "desk.cpl"}},
        ShellRow{"@time", {"control.exe", "timedate.cpl"}},
        ShellRow{"!mycomp", {"explorer.exe", "/root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"}},
        ShellRow{"!dun",
                 {"explorer.exe", "/root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{992CFFA0-"
                                  "F557-101A-88EC-00DD010CCC48}"}}));

// The report names only the program part of the line and the shell's reason, uses the exclamation
// icon, and leaves the whole line in the box for editing.
TEST_F(ExecuteCommandTest, ShellFailureIsReportedAndTheLineStays) {
    shell.answer = {false, "The system cannot find the file specified."};
    Submit("nosuchprogram --flag");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Could not run nosuchprogram: The system cannot find the file specified.");
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(view.box.Text(), "nosuchprogram --flag");
}

// The alias file path is wrapped in quotes, so a program folder with spaces still reaches the
// editor as one argument.
TEST_F(ExecuteCommandTest, CommandsOpensTheAliasFileInTheEditor) {
    Submit("!commands");
    EXPECT_THAT(shell.runs,
                ElementsAre(ShellCall{"notepad.exe",
                                      "\"" + programFolder.PathText("commands.ini") + "\""}));
}

// Help words open pages under the program's "help" folder through the help port, never the shell.
// "!skin" maps to "skins.htm".
TEST_F(ExecuteCommandTest, HelpPagesOpenFromTheProgramFolder) {
    for (const char* line : {"!help", "!history", "!readme", "!skin"}) {
        Submit(line);
    }
    EXPECT_THAT(help.opened, ElementsAre(console.ProgramFile({"help", "commands.htm"}),
                                         console.ProgramFile({"help", "history.htm"}),
                                         console.ProgramFile({"help", "readme.htm"}),
                                         console.ProgramFile({"help", "skins.htm"})));
    EXPECT_TRUE(shell.runs.empty());
}

// Setting a flag shows nothing, and only the three "?" queries show a box, each with OK, no icon
// and the same title. Each setting is pushed to the view at once: "ontop off" gives NotTopMost and
// "systray off" hides the icon. Turning them on appends TopMost and a show.
TEST_F(ExecuteCommandTest, FlagsAreSetAndQueried) {
    Submit("!log on");
    Submit("?log");
    Submit("!ontop off");
    Submit("?ontop");
    Submit("!systray off");
    Submit("?systray");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, "True");
    EXPECT_EQ(messages.shown[1].text, "False");
    EXPECT_EQ(messages.shown[2].text, "False");
    for (const ShownBox& box : messages.shown) {
        EXPECT_EQ(box.title, "Brindlecot");
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.buttons, Buttons::Ok);
    }
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost));
    EXPECT_THAT(tray.shows, ElementsAre(false));
    Submit("!ontop on");
    Submit("!systray on");
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost, ZOrder::TopMost));
    EXPECT_THAT(tray.shows, ElementsAre(false, true));
    EXPECT_TRUE(console.State().OnTop);
    EXPECT_TRUE(console.State().SysTray);
}

// With the icon shown and SysTray on, minimising also hides the window. After SysTray is cleared,
// the second minimise does not hide.
TEST_F(ExecuteCommandTest, MinimizeAlsoHidesInTrayMode) {
    tray.shown = true;
    Submit("!minimize");
    EXPECT_EQ(view.minimized, 1);
    EXPECT_EQ(view.hidden, 1);
    console.State().SysTray = false;
    Submit("!minimize");
    EXPECT_EQ(view.minimized, 2);
    EXPECT_EQ(view.hidden, 1);
}

// The console closes only after "!quit" has gone into history and the log.
TEST_F(ExecuteCommandTest, QuitIsRecordedBeforeTheConsoleCloses) {
    console.State().LogCommands = true;
    Submit("!quit");
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(console.State().History[0], "!quit");
    EXPECT_THAT(console.State().CommandLog, HasSubstr("-- !quit\r\n"));
}

// The fake dialog gives no choice here, so the typed word stays in the box and nothing runs.
TEST_F(ExecuteCommandTest, BrowseCancelledKeepsTheBox) {
    Submit("!browse");
    EXPECT_EQ(view.box.Text(), "!browse");
    EXPECT_TRUE(shell.runs.empty());
}

// The filter is built with an explicit length of 14 so it keeps its embedded NULs, which a plain
// C-string constructor would cut at the first one. The dialog opens at the environment's root.
TEST_F(ExecuteCommandTest, BrowsePutsTheQuotedChoiceInTheBoxAndRunsNothing) {
    environment.root = "/";
    fileDialog.answer = PickedFile("C:\\Tools\\edit.exe");
    Submit("!browse");
    EXPECT_EQ(view.box.Text(), "\"C:\\Tools\\edit.exe\"");
    EXPECT_TRUE(shell.runs.empty());
    ASSERT_EQ(fileDialog.calls.size(), 1u);
    EXPECT_EQ(fileDialog.calls[0].record.title, "Launch Path");
    EXPECT_EQ(fileDialog.calls[0].record.initialDirectory, "/");
    EXPECT_EQ(fileDialog.calls[0].record.filter, std::string("All files\0*.*\0", 14));
}

// The launch menu pops up at the single point (255, 450) given to the view.
TEST_F(ExecuteCommandTest, EditLaunchPopsUpTheMenuBelowTheBox) {
    Submit("!editlaunch");
    EXPECT_THAT(view.popUps, ElementsAre(std::pair{255, 450}));
}

// With no name or path, "!newlaunch" opens the editor with both empty. The console is lowered
// while the editor is open and raised again afterwards, so the OnTop flag stays true.
TEST_F(ExecuteCommandTest, NewLaunchLowersTheConsoleWhileTheEditorIsOpen) {
    std::vector<ZOrder> whileOpen;
    launches.whileEditing = [&] { whileOpen = view.zOrders; };
    Submit("!newlaunch");
    ASSERT_EQ(launches.added.size(), 1u);
    EXPECT_EQ(launches.added[0].editing, LaunchEditing::ShowEditor);
    EXPECT_EQ(launches.added[0].name, "");
    EXPECT_EQ(launches.added[0].path, "");
    EXPECT_THAT(whileOpen, ElementsAre(ZOrder::NotTopMost));
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost, ZOrder::TopMost));
    EXPECT_TRUE(console.State().OnTop);
}

// Skin Dir and Name are cleared before the load, so the loader sees no remembered skin, and the
// loaded skin leaves the window where it was.
TEST_F(ExecuteCommandTest, LoadSkinForgetsTheSkinBeforeLoading) {
    settings.SaveSetting("Skin", "Dir", "C:\\skins\\");
    settings.SaveSetting("Skin", "Name", "blue.ini");
    std::string dirWhileLoading = "unset";
    skin.whileLoading = [&] { dirWhileLoading = settings.GetSetting("Skin", "Dir", "missing"); };
    Submit("!loadskin");
    EXPECT_THAT(skin.placements, ElementsAre(Placement::AsItIs)) << "left where the user put it";
    EXPECT_EQ(dirWhileLoading, "");
    EXPECT_EQ(settings.GetSetting("Skin", "Name", "missing"), "");
}

// After "!getcmd" reloads the alias file, "#1+1" is the word for "loadskin", so it loads the skin
// instead of being evaluated. Abandoning the load ends the run, so no result box appears and the
// line stays in the box.
TEST_F(ExecuteCommandTest, GivingUpTheSkinChoiceEndsTheRun) {
    skin.outcome = SkinLoad::Abandoned;
    WriteAliasFile("[loadskin]\ncmd=#1+1\n");
    Submit("!getcmd");
    Submit("#1+1");
    EXPECT_EQ(skin.loads, 1);
    EXPECT_TRUE(messages.shown.empty()) << "nothing runs after the console has closed";
    EXPECT_EQ(view.box.Text(), "#1+1");
}

// "!hide" asks the skin to hide, and "?skin" asks for its about box.
TEST_F(ExecuteCommandTest, SkinCommandsReachTheSkin) {
    Submit("!hide");
    Submit("?skin");
    EXPECT_THAT(skin.hides, ElementsAre(true));
    EXPECT_EQ(skin.abouts, 1);
}

// The viewer receives the whole current log text, which here holds "dir" and "!openlog".
TEST_F(ExecuteCommandTest, OpenLogShowsTheLog) {
    Submit("!log on");
    Submit("dir");
    Submit("!openlog");
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], console.State().CommandLog);
}

TEST_F(ExecuteCommandTest, FindOpensTheFileSearch) {
    Submit("@find");
    EXPECT_EQ(shell.finds, 1);
    EXPECT_TRUE(shell.runs.empty());
}

// The version comes from the environment: the default gives three parts, and {1, 2, 0} shows as
// "v1.2" with the zero third part left out. The text begins with the name, version and maker and
// ends with a blank line and the description.
TEST_F(ExecuteCommandTest, AboutShowsNameVersionMakerAndDescription) {
    Submit("?about");
    environment.version = {1, 2, 0};
    Submit("?about");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_THAT(messages.shown[0].text, ::testing::StartsWith("Brindlecot\nv0.18.3\nMarrowfen\n"));
    EXPECT_THAT(messages.shown[0].text,
                ::testing::EndsWith("\n\nA skinnable command line console."));
    EXPECT_THAT(messages.shown[1].text, ::testing::StartsWith("Brindlecot\nv1.2\n"));
    EXPECT_EQ(messages.shown[0].title, "About");
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Information);
}

// One row for a confirmed exit: the typed word, the question and title of the Yes/No box, and the
// exit asked of the shell.
struct ExitRow {
    std::string line;
    std::string question;
    std::string title;
    SystemExit how;
};

void PrintTo(const ExitRow& row, std::ostream* out) {
    *out << row.line;
}

class ConfirmedExitTest : public ConsoleFixture, public ::testing::WithParamInterface<ExitRow> {};

// With no answer queued, the box answers No: the console stays open, the line is cleared, and no
// exit is requested.
TEST_P(ConfirmedExitTest, NoKeepsTheConsoleRunningWithAnEmptyBox) {
    Submit(GetParam().line);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, GetParam().question);
    EXPECT_EQ(messages.shown[0].title, GetParam().title);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(view.box.Text(), "");
    EXPECT_EQ(view.closed, 0);
    EXPECT_TRUE(shell.exits.empty());
}

// The whileShown capture runs for each box, so its final value comes from the failure report,
// which appears after the console has closed. The shell fails the exit, and that failure becomes a
// second box.
TEST_P(ConfirmedExitTest, YesClosesTheConsoleThenAsksTheSystem) {
    messages.answers = {Choice::Yes};
    int closedWhenAsked = -1;
    shell.answer = {false, "A required privilege is not held by the client."};
    messages.whileShown = [&] { closedWhenAsked = view.closed; };
    Submit(GetParam().line);
    EXPECT_EQ(view.closed, 1);
    EXPECT_THAT(shell.exits, ElementsAre(GetParam().how));
    ASSERT_EQ(messages.shown.size(), 2u) << "a failed exit is reported";
    EXPECT_EQ(closedWhenAsked, 1);
    EXPECT_THAT(messages.shown[1].text, HasSubstr("A required privilege is not held"));
}

INSTANTIATE_TEST_SUITE_P(Rows, ConfirmedExitTest,
                         ::testing::Values(ExitRow{"@logoff", "Are you sure you want to log off?",
                                                   "@logoff", SystemExit::LogOff},
                                           ExitRow{"@reboot", "Are you sure you want to restart?",
                                                   "@reboot", SystemExit::Restart},
                                           ExitRow{"@shutdown",
                                                   "Are you sure you want to shut down?",
                                                   "@shutdown", SystemExit::ShutDown}));

TEST_F(ExecuteCommandTest, LaunchRunsByNameWhateverTheFirstCharacter) {
    launches.names = {"notes", "calc", "caf\xC3\xA9"}; // "café"
    settings.SaveSetting("Launch1", "Path", "calc.exe /x");
    settings.SaveSetting("Launch2", "Path", "coffee");
    // Keys of French, German and other keyboards give "é", "§" and "€"
    // (two and three bytes).
    const struct {
        const char* prefix;
        const char* name;
        const char* program;
    } rows[] = {{"!", "calc", "calc.exe"},        {"#", "calc", "calc.exe"},
                {"x", "calc", "calc.exe"},        {"\xC3\xA9", "calc", "calc.exe"},
                {"\xC2\xA7", "calc", "calc.exe"}, {"\xE2\x82\xAC", "calc", "calc.exe"},
                {"!", "caf\xC3\xA9", "coffee"},   {"\xC2\xA7", "caf\xC3\xA9", "coffee"}};
    for (const auto& row : rows) {
        const std::string line = std::string(row.prefix) + row.name;
        shell.runs.clear();
        Submit(line);
        ASSERT_THAT(shell.runs, SizeIs(1)) << line;
        EXPECT_EQ(shell.runs[0].program, row.program) << line;
    }
    EXPECT_TRUE(messages.shown.empty()) << "a launch wins over the expression";
}

// The placeholder word runs launch slot zero, which has nothing saved, so its default path "C:\"
// runs with no parameters.
TEST_F(ExecuteCommandTest, PlaceholderItemRunsSlotZerosDefault) {
    Submit("!<empty>");
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"C:\\", ""}));
}

// "!help <word>" shows the help= key of that word's section in the alias file, and the CRLF line
// ends are read as well as plain ones. A word with no help gets the fixed apology. No page opens,
// nothing runs, and the box clears.
TEST_F(ExecuteCommandTest, HelpRequestShowsTheAliasFileHelp) {
    WriteAliasFile("[quit]\r\nhelp=Closes the console.\r\n");
    Submit("!help quit");
    Submit("!help browse");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Closes the console.");
    EXPECT_EQ(messages.shown[1].text, "Sorry no help was available for that command.");
    EXPECT_TRUE(shell.runs.empty());
    EXPECT_TRUE(help.opened.empty());
    EXPECT_EQ(view.box.Text(), "");
}

// A quoted name loses its quotes, while the path keeps them. "calc" alone has no space after the
// name, so both fields come back empty.
TEST_F(ExecuteCommandTest, NewLaunchRequestStoresDirectly) {
    Submit("!newlaunch \"my calc\" \"C:\\Program Files\\calc.exe\" /x");
    Submit("!newlaunch calc");
    ASSERT_EQ(launches.added.size(), 2u);
    EXPECT_EQ(launches.added[0].name, "my calc");
    EXPECT_EQ(launches.added[0].path, "\"C:\\Program Files\\calc.exe\" /x");
    EXPECT_EQ(launches.added[0].editing, LaunchEditing::Direct);
    EXPECT_EQ(launches.added[1].name, "");
    EXPECT_EQ(launches.added[1].path, "");
    EXPECT_TRUE(shell.runs.empty());
}

// A whole result prints with no decimals, and sqr(2) prints six decimals.
TEST_F(ExecuteCommandTest, ExpressionShowsItsValue) {
    Submit("#1+2");
    Submit("#sqr(2)");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "3");
    EXPECT_EQ(messages.shown[1].text, "1.414214");
    EXPECT_EQ(view.box.Text(), "");
    EXPECT_TRUE(shell.runs.empty());
}

// The message quotes the expression without its '#', and the line stays for correction.
TEST_F(ExecuteCommandTest, ExpressionErrorBeepsAndKeepsTheLine) {
    Submit("#(1");
    EXPECT_EQ(beeper.beeps, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Missing ) in '(1'");
    EXPECT_EQ(view.box.Text(), "#(1");
}

// The user's separator is used both to read the input and to print the result: "1,5*3" gives
// "4,5".
TEST_F(ExecuteCommandTest, ExpressionUsesTheUsersDecimalSeparator) {
    environment.decimalSeparator = ',';
    Submit("#1,5*3");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "4,5");
}

// The written alias file is read only by "!getcmd". Before that, "!quit" keeps its old word and
// closes the console. After the reload, "#6*7" is the word for "ontop off", so it clears OnTop and
// is still evaluated to 42, and "bye" now quits.
TEST_F(ExecuteCommandTest, AliasWordsReloadAndHashWordsAlsoEvaluate) {
    WriteAliasFile("[ontop off]\ncmd=#6*7\n[quit]\ncmd=bye\n");
    Submit("!quit");
    EXPECT_EQ(view.closed, 1) << "the old word holds until the alias file is reloaded";
    Submit("!getcmd");
    Submit("#6*7");
    EXPECT_FALSE(console.State().OnTop);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "42");
    Submit("bye");
    EXPECT_EQ(view.closed, 2);
}

// Text that a built-in word runs, typed as a plain line, is split like any other shell line.
TEST_F(ExecuteCommandTest, LaunchSlotTextIsNotACommandWord) {
    Submit("control.exe desk.cpl");
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"control.exe", "desk.cpl"}));
}

// Built-ins that share a word: the one compared first runs, which in the
// first two rows is not the one in the lower slot of the command table.
struct SharedWordRow {
    // Alias file text in which two sections give the same cmd word "x".
    std::string aliasFile;
    // Program the shell is asked to run when "x" is submitted.
    std::string runs; // the program the shell is asked to run
};

void PrintTo(const SharedWordRow& row, std::ostream* out) {
    *out << row.runs;
}

class SharedWordTest : public ConsoleFixture,
                       public ::testing::WithParamInterface<SharedWordRow> {};

// LoadCommands reloads the alias file directly, so "x" is looked up among the new words at once.
TEST_P(SharedWordTest, TheBuiltInComparedFirstRuns) {
    WriteAliasFile(GetParam().aliasFile);
    commands.LoadCommands(console.AliasFilePath());
    Submit("x");
    ASSERT_EQ(shell.runs.size(), 1u);
    EXPECT_EQ(shell.runs[0].program, GetParam().runs);
}

// "connections" wins over both "dun" and "time", "system" wins over "time", and "commands" wins
// over "mycomp", which shows up as the editor "notepad.exe" opening the alias file.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SharedWordTest,
    ::testing::Values(
        SharedWordRow{"[dun]\ncmd=x\nlaunch=dun.exe\n[connections]\ncmd=x\nlaunch=conn.exe\n",
                      "conn.exe"},
        SharedWordRow{"[time]\ncmd=x\nlaunch=clock.exe\n[connections]\ncmd=x\nlaunch=conn.exe\n",
                      "conn.exe"},
        SharedWordRow{"[time]\ncmd=x\nlaunch=clock.exe\n[system]\ncmd=x\nlaunch=sys.exe\n",
                      "sys.exe"},
        SharedWordRow{"[commands]\ncmd=x\n[mycomp]\ncmd=x\nlaunch=mycomp.exe\n", "notepad.exe"}));

// "find" goes to the shell's file search, not to a run, even when "internetprop" shares its word.
TEST_F(ExecuteCommandTest, FindRunsBeforeALowerSlotThatSharesItsWord) {
    WriteAliasFile("[internetprop]\ncmd=x\n[find]\ncmd=x\n");
    commands.LoadCommands(console.AliasFilePath());
    Submit("x");
    EXPECT_EQ(shell.finds, 1);
    EXPECT_TRUE(shell.runs.empty());
}

} // namespace
} // namespace brindlecot::test
