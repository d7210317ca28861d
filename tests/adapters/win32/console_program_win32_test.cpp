// The console over the real Windows adapters, wired as the program wires it:
// where it opens at start-up and its icon when the shell makes its taskbar
// anew.

#include "support/win32_program_fixture.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

class Win32ProgramTest : public Win32ProgramFixture {
protected:
    // Asks the shell about the console's icon behind the core's back: only
    // an icon that is there can be modified.
    BOOL RawNotify(DWORD message) const {
        NOTIFYICONDATAA data{};
        data.cbSize = NOTIFYICONDATAA_V1_SIZE;
        data.hWnd = view.Window();
        data.uID = 1;
        return Shell_NotifyIconA(message, &data);
    }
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
