// The Linux program with installed applications as words: a desktop entry
// of the test's own, in the only data folder the program is given, named
// "Fixture Calculator" and starting a program that records its arguments.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "support/temp_folder.h"

#include <X11/keysym.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace brindlecot::test {
namespace {

// Each test gets a fresh data folder as the program's only XDG data folder, holding one desktop
// entry whose Exec runs a shell script that records its arguments beside itself.
class ApplicationsE2eTest : public ::testing::Test {
protected:
    ApplicationsE2eTest() {
        std::filesystem::create_directories(data.PathText("applications"));
        const std::string record =
            data.Write("record", "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.args\"\n");
        // The entry's Exec points at this script, so it must be executable for the launch to
        // record anything.
        chmod(record.c_str(), 0755);
        // The quoted "one two" must arrive as a single argument and %U adds nothing here, which is
        // why a launch records exactly "one two\n".
        Entry("calc.desktop", "Fixture Calculator", "\"" + record + "\" \"one two\" %U");
    }

    void Entry(const std::string& file, const std::string& name, const std::string& exec) const {
        data.Write("applications/" + file,
                   "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n");
    }
    // XDG_DATA_DIRS names only the test's folder, so applications installed on the machine cannot
    // show up in the list.
    ConsoleOptions Options(const std::string& settings) const {
        return {.settings = SettingsWithSkin() + settings,
                .environment = {{"XDG_DATA_DIRS", data.FolderText()}}};
    }
    // True once record.args holds exactly the given text; false when PollUntil's limit passes
    // first.
    bool Ran(const char* arguments) const {
        return PollUntil([&] { return data.Read("record.args") == arguments; });
    }

    TempFolder data;
    LinuxDesktop desktop;
};

TEST_F(ApplicationsE2eTest, SwitchedOffNothingCompletes) {
    ConsoleProcess program(desktop, Options(""));
    program.WaitForConsole();
    // Time enough for a list to come, were one gathered.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    desktop.Type("!fix");
    ASSERT_TRUE(program.WaitForBoxText("!fix")) << program.BoxText();
    // With no Applications setting the typed text stays as typed and nothing is selected.
    EXPECT_EQ(program.Selection(), "");
}

TEST_F(ApplicationsE2eTest, ANameCompletesRunsAndFollowsTheFolder) {
    ConsoleProcess program(desktop, Options("[Settings]\nApplications=True\n"));
    program.WaitForConsole();
    ASSERT_TRUE(program.WaitForApplications(1)) << program.Output();
    desktop.Type("!fix");
    ASSERT_TRUE(program.WaitForBoxText("!Fixture Calculator")) << program.BoxText();
    // The completion fills in the rest of the name and selects it: after the 4 typed characters
    // "!fix" the selection is "ture Calculator".
    EXPECT_EQ(program.Selection(), "ture Calculator");
    desktop.Tap(XK_Return);
    EXPECT_TRUE(Ran("one two\n")) << data.Read("record.args").value_or("(not run)");
    EXPECT_TRUE(program.Messages().empty());

    // Written while the program runs; the count reaching 2 shows the folder is followed, not read
    // once.
    Entry("notes.desktop", "Fixture Notes", "true");
    ASSERT_TRUE(program.WaitForApplications(2)) << "the new entry was not seen";
    desktop.Type("!fixture n");
    EXPECT_TRUE(program.WaitForBoxText("!Fixture Notes")) << program.BoxText();
}

TEST_F(ApplicationsE2eTest, ALaunchOfTheSameNameWins) {
    const std::string launchRan = data.PathText("launch-ran");
    // A [Launch0] entry with the same name as the desktop entry: its Path touches launch-ran, and
    // the recorder must not run.
    ConsoleProcess program(desktop, Options("[Settings]\nApplications=True\n"
                                            "[Launch0]\nName=Fixture Calculator\nPath=touch \"" +
                                            launchRan + "\"\n"));
    program.WaitForConsole();
    ASSERT_TRUE(program.WaitForApplications(1)) << program.Output();
    desktop.Type("!fix");
    ASSERT_TRUE(program.WaitForBoxText("!Fixture Calculator")) << program.BoxText();
    desktop.Tap(XK_Return);
    EXPECT_TRUE(PollUntil([&] { return std::filesystem::exists(launchRan); }));
    EXPECT_FALSE(data.Read("record.args")) << "the application ran instead";
}

} // namespace
} // namespace brindlecot::test
