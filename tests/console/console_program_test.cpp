/*
 * Builds the whole ConsoleProgram over a fake for each port plus a temporary folder holding a
 * small skin, then checks start-up, a launch made and run by name, help through the registered
 * browser, and shutdown.
 */
#include "adapters/null/memory_settings_store.h"
#include "console/console_program.h"
#include "support/console_fakes.h"
#include "support/enter_key.h"
#include "support/fake_file_dialog_port.h"
#include "support/fake_launch_editor_view.h"
#include "support/fake_notify_icon_shell.h"
#include "support/fake_process_runner.h"
#include "support/fake_registry.h"
#include "support/fake_timer.h"
#include "support/fake_user_files.h"
#include "support/skin_fakes.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;

// The whole console over fakes of every port, as a front end builds it.
class ConsoleProgramTest : public ::testing::Test {
protected:
    // Writes the skin: a 4×2 background and a 2×1 text box at (1, 0). The file is registered with
    // the fake lookup and remembered in Skin Dir and Name, so Load uses it without asking.
    ConsoleProgramTest() {
        environment.folder = programFolder.FolderText();
        environment.separator = static_cast<char>(std::filesystem::path::preferred_separator);
        skinFolder = programFolder.FolderText() + environment.separator;
        const std::string skinFile = programFolder.Write(
            "look.ini", "[background]\r\nimage=look.bmp\r\nwidth=4\r\nheight=2\r\n"
                        "[text]\r\nposition=1,0\r\nwidth=2\r\nheight=1\r\n");
        files.files.insert(skinFile);
        Picture look{4, 2, std::vector<Pixel>(8, 0x202020)};
        // One pixel in the key colour leaves the window shape non-empty but not a full rectangle.
        look.pixels[0] = PixelOf(kKeyColour);
        pictures.pictures[skinFolder + "look.bmp"] = look;
        settings.SaveSetting("Skin", "Dir", skinFolder);
        settings.SaveSetting("Skin", "Name", "look.ini");
        // Typing in the box reaches console.Change, which drives completion.
        view.box.onChange = [this] { program.console.Change(); };
    }

    // The handler is detached while the text is set, so completion cannot change the line before
    // Enter is pressed.
    void Submit(std::string_view line) {
        auto handler = std::move(view.box.onChange);
        view.box.SetText(line);
        view.box.onChange = std::move(handler);
        PressEnter(program.console);
    }

    TempFolder programFolder;
    std::string skinFolder;
    MemorySettingsStore settings;
    FakeShell shell;
    FakeMessageBoxes messages;
    FakeBeeper beeper;
    FakeClock clock;
    FakeEnvironment environment;
    FakeConsoleView view;
    FakeLogViewer log;
    FakeFileDialogPort fileDialog;
    FakeNotifyIconShell notifyIcon;
    FakePictureLoader pictures;
    FakeFileLookup files;
    FakeLaunchEditorView launchEditor;
    FakeRegistry registry;
    FakeProcessRunner processes;
    FakeUserFiles userFiles{files};
    FakeTimer timer;
    ConsoleProgram program{{settings, shell, messages, beeper, clock, environment, view, log,
                            fileDialog, notifyIcon, pictures, files, launchEditor, registry,
                            processes, userFiles, timer}};
};

// The view comes out at 15 units per skin pixel: width 4 becomes 60, height 2 becomes 30, and the
// text's left of 1 becomes 15.
TEST_F(ConsoleProgramTest, StartsUpDressedAndShapedByTheRememberedSkin) {
    program.console.Load();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.bounds.width, 60);
    EXPECT_EQ(view.bounds.height, 30);
    EXPECT_EQ(view.boxBounds.left, 15);
    EXPECT_FALSE(view.shape.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(program.tray.Visible());
    EXPECT_EQ(program.completion.Entries().size(), 41u);
}

// The launch made by "!newlaunch" joins completion at once, so "!ca" completes to "!calc". Enter
// splits its stored path into program and parameters, and the launch is saved in slot Launch0.
TEST_F(ConsoleProgramTest, NewLaunchCompletesAndRunsByName) {
    program.console.Load();
    Submit("!newlaunch calc calc.exe /x");
    view.box.Type("!ca");
    EXPECT_EQ(view.box.Text(), "!calc");
    PressEnter(program.console);
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"calc.exe", "/x"}));
    EXPECT_EQ(settings.GetSetting("Launch0", "Name", ""), "calc");
}

// The page opens with the command registered for opening "htmlfile", followed by the quoted page
// path, through the process runner and not the shell.
TEST_F(ConsoleProgramTest, HelpOpensThePageWithTheRegisteredBrowser) {
    registry.Set(RegistryRoot::ClassesRoot, "htmlfile\\shell\\open\\command", "",
                 FakeRegistry::String("\"C:\\Browser\\browser.exe\" -new"));
    program.console.Load();
    Submit("!help");
    ASSERT_EQ(processes.runs.size(), 1u);
    EXPECT_EQ(processes.runs[0].commandLine,
              "\"C:\\Browser\\browser.exe\" -new \"" +
                  program.console.ProgramFile({"help", "commands.htm"}) + "\"");
}

// Unload hides the tray icon and writes the "!log on" flag to the settings as "True".
TEST_F(ConsoleProgramTest, ShutdownRemovesTheIconAndSavesTheState) {
    program.console.Load();
    Submit("!log on");
    Submit("!quit");
    program.console.Unload();
    EXPECT_FALSE(program.tray.Visible());
    EXPECT_EQ(settings.GetSetting("Settings", "LogCommands", ""), "True");
}

} // namespace
} // namespace brindlecot::test
