// The installed applications as words of the console, over a desktop that
// hands over the lists a test gives it.

#include "support/console_fixture.h"
#include "support/fake_installed_applications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Application kCalculator{"Fixture Calculator", "/usr/share/applications/calc.desktop"};
const Application kSettings{"Settings", "/usr/share/applications/settings.desktop"};
const Application kLoader{"Loader", "/usr/share/applications/loader.desktop"};

class ApplicationsTest : public ConsoleFixture {
protected:
    ApplicationsTest() {
        launches.onLoad = [this] { completion.CompleteCommand(""); };
    }

    // Starts the console with the setting as given, and the desktop's list.
    void Start(const char* setting, std::vector<Application> applications) {
        settings.SaveSetting("Settings", "Applications", setting);
        console.Load();
        console.StartApplications(installed);
        if (installed.watches > 0) {
            installed.Deliver(std::move(applications));
        }
    }
    void Type(std::string_view text) {
        SetBoxQuietly("");
        view.box.Type(text);
    }

    FakeInstalledApplications installed;
};

TEST_F(ApplicationsTest, SwitchedOffNothingIsGatheredOrChanged) {
    Start("False", {kCalculator});
    EXPECT_EQ(installed.watches, 0);
    Type("!fix");
    EXPECT_EQ(view.box.Text(), "!fix");
    Type("!S");
    EXPECT_EQ(view.box.Text(), "!S") << "built-in words still complete by exact case";
    Submit("!Fixture Calculator");
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"!Fixture", "Calculator"}));
    EXPECT_THAT(installed.opened, IsEmpty());
}

TEST_F(ApplicationsTest, TypedNameCompletesAndEnterOpensIt) {
    Start("True", {kCalculator});
    Type("!fix");
    EXPECT_EQ(view.box.Text(), "!Fixture Calculator");
    EXPECT_EQ(view.box.SelectedText(), "ture Calculator");
    EXPECT_EQ(console.CompletionStart(), 4);
    PressEnter(console);
    EXPECT_THAT(installed.opened, ElementsAre(kCalculator));
    EXPECT_THAT(shell.runs, IsEmpty());
    EXPECT_EQ(view.box.Text(), "");
    EXPECT_EQ(console.State().History[0], "!Fixture Calculator");
}

// Built-ins, then launches (both by their exact words), then applications,
// then the requests, "#" and the shell, as before.
TEST_F(ApplicationsTest, ApplicationsAreTriedRightAfterTheLaunches) {
    launches.names = {"calc"};
    settings.SaveSetting("Launch0", "Path", "calc.exe");
    Start("True", {kCalculator, kSettings, {"Calc", "/calc"}, {"help quit", "/h"}, {"2", "/2"}});
    const struct {
        const char* line;
        const char* shellProgram; // "": nothing goes to the shell
        const char* opened;       // "": no application opens
    } rows[] = {
        {"!fixture CALCULATOR", "", "Fixture Calculator"},
        {"!calc", "calc.exe", ""},       // the launch's exact name
        {"!Calc", "!Calc", ""},          // the application gave way to the launch
        {"!Settings", "!Settings", ""},  // ... and to the built-in "!settings"
        {"#2", "", ""},                  // an expression, whatever the name
        {"!help quit", "", "help quit"}, // before the help request
        {"xfixture calculator", "xfixture", ""},
    };
    for (const auto& row : rows) {
        shell.runs.clear();
        installed.opened.clear();
        Submit(row.line);
        if (*row.shellProgram == '\0') {
            EXPECT_THAT(shell.runs, IsEmpty()) << row.line;
        } else {
            ASSERT_EQ(shell.runs.size(), 1u) << row.line;
            EXPECT_EQ(shell.runs[0].program, row.shellProgram) << row.line;
        }
        if (*row.opened == '\0') {
            EXPECT_THAT(installed.opened, IsEmpty()) << row.line;
        } else {
            ASSERT_EQ(installed.opened.size(), 1u) << row.line;
            EXPECT_EQ(installed.opened[0].name, row.opened) << row.line;
        }
    }
}

TEST_F(ApplicationsTest, TheUsersWordsCompleteFirst) {
    Start("True", {kLoader, kCalculator});
    const struct {
        const char* typed;
        const char* completed;
    } rows[] = {
        {"!l", "!loadskin"},   // exact case first, as always
        {"!L", "!loadskin"},   // then the built-ins and launches in any case
        {"!loade", "!Loader"}, // then the applications
        {"!S", "!settings"},   {"!F", "!Fixture Calculator"}, {"!q", "!quit"},
    };
    for (const auto& row : rows) {
        Type(row.typed);
        EXPECT_EQ(view.box.Text(), row.completed) << row.typed;
    }
}

// A launch of the application's name: completion gives the launch's word
// and Enter runs the launch, whatever the letter case typed.
TEST_F(ApplicationsTest, ALaunchOfTheSameNameWins) {
    Start("True", {kCalculator});
    launches.names = {"Fixture Calculator"};
    settings.SaveSetting("Launch0", "Path", "mine.exe");
    launches.Load();
    Type("!fix");
    EXPECT_EQ(view.box.Text(), "!Fixture Calculator");
    PressEnter(console);
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"mine.exe", ""}));
    EXPECT_THAT(installed.opened, IsEmpty());
}

TEST_F(ApplicationsTest, EachNewListReplacesTheLast) {
    Start("True", {kCalculator});
    installed.Deliver({kLoader});
    Type("!fix");
    EXPECT_EQ(view.box.Text(), "!fix");
    Type("!loade");
    EXPECT_EQ(view.box.Text(), "!Loader");
}

TEST_F(ApplicationsTest, AnApplicationThatCannotStartStaysInTheBox) {
    Start("True", {kCalculator});
    installed.result = {false, "no program of that name is on the search path"};
    Submit("!Fixture Calculator");
    ASSERT_THAT(messages.shown, testing::SizeIs(1));
    EXPECT_EQ(messages.shown[0].text,
              "Could not run Fixture Calculator: no program of that name is on the search path");
    EXPECT_EQ(view.box.Text(), "!Fixture Calculator");
}

} // namespace
} // namespace brindlecot::test
