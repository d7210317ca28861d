// The console over the real Windows adapters, wired as the program wires it:
// where it opens at start-up and its icon when the shell makes its taskbar
// anew.

#include "adapters/win32/win32_clock.h"
#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_file_lookup.h"
#include "adapters/win32/win32_notify_icon.h"
#include "adapters/win32/win32_picture_loader.h"
#include "adapters/win32/win32_registry_store.h"
#include "console/console_program.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/fake_launch_editor_view.h"
#include "support/fake_process_runner.h"
#include "support/fake_registry.h"
#include "support/fake_timer.h"
#include "support/fake_user_files.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brindlecot::test {
namespace {

// The program's settings under a key of the test's own; the skin that ships
// with the program.
class Win32ProgramTest : public ::testing::Test {
protected:
    Win32ProgramTest() {
        view.Connect(program.console);
        settings.SaveSetting("Skin", "Dir", BRINDLECOT_SKINS_DIR "/default/");
        settings.SaveSetting("Skin", "Name", "default.ini");
    }
    ~Win32ProgramTest() override {
        program.console.Unload();
        PumpMessages();
        RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    }

    static std::string TestRoot() {
        std::random_device random;
        return "Software\\Brindlecot-program-test-" + std::to_string(random());
    }

    RECT WindowRect() const {
        RECT rect{};
        GetWindowRect(view.Window(), &rect);
        return rect;
    }

    // Asks the shell about the console's icon behind the core's back: only
    // an icon that is there can be modified.
    BOOL RawNotify(DWORD message) const {
        NOTIFYICONDATAA data{};
        data.cbSize = NOTIFYICONDATAA_V1_SIZE;
        data.hWnd = view.Window();
        data.uID = 1;
        return Shell_NotifyIconA(message, &data);
    }

    std::string root_ = TestRoot();
    win32::Win32RegistryStore settings{root_};
    FakeShell shell;
    FakeMessageBoxes messages;
    FakeBeeper beeper;
    win32::Win32Clock clock;
    win32::Win32Environment environment;
    win32::Win32ConsoleWindow view{GetModuleHandleW(nullptr), nullptr};
    FakeLogViewer log;
    FakeFileDialogPort fileDialog;
    win32::Win32NotifyIconShell notifyShell;
    win32::Win32PictureLoader pictures;
    win32::Win32FileLookup files;
    FakeLaunchEditorView editorView;
    FakeRegistry registry;
    FakeProcessRunner processes;
    FakeFileLookup copiedFiles;
    FakeUserFiles userFiles{copiedFiles};
    FakeTimer timer;
    ConsoleProgram program{{settings, shell, messages, beeper, clock, environment, view, log,
                            fileDialog, notifyShell, pictures, files, editorView, registry,
                            processes, userFiles, timer}};
};

// A place saved on a screen since unplugged: the console opens in the
// nearest corner of the screen instead, its size the skin's.
TEST_F(Win32ProgramTest, APlaceOffEveryScreenOpensOnTheScreen) {
    settings.SaveSetting("Settings", "MainLeft", "60000");
    settings.SaveSetting("Settings", "MainTop", "40000");
    program.console.Load();
    PumpMessages();

    ASSERT_TRUE(IsWindowVisible(view.Window()));
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(
        GetMonitorInfoW(MonitorFromWindow(view.Window(), MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT area = monitor.rcWork;
    const RECT placed = WindowRect();
    EXPECT_EQ(placed.right, area.right);
    EXPECT_EQ(placed.bottom, area.bottom);
    EXPECT_EQ(placed.right - placed.left, 300) << "the default skin's width";
    EXPECT_EQ(placed.bottom - placed.top, 40);
}

// The shell forgets every icon when its taskbar is made anew (after it
// restarted) and says so to every window.
TEST_F(Win32ProgramTest, TheIconComesBackWhenTheTaskbarIsMadeAnew) {
    program.console.Load();
    ASSERT_TRUE(RawNotify(NIM_MODIFY)) << "the icon is there";
    ASSERT_TRUE(RawNotify(NIM_DELETE));

    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    PumpMessages();

    EXPECT_TRUE(RawNotify(NIM_MODIFY)) << "the icon is there again";
    EXPECT_TRUE(program.tray.Visible());
}

} // namespace
} // namespace brindlecot::test
