// A console that shows while its window manager is still starting, as at a
// log-in on a busy disk: the window manager drops the request to map the
// window, and the console, seeing its window neither shown nor managed,
// asks again, so that the user gets it all the same.

#include "app/console_process.h"
#include "app/linux_desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;

TEST(WindowManagerStart, AConsoleShownWhileTheWindowManagerStartsComesOnScreen) {
    LinuxDesktop desktop(WindowManager::OpenboxStarting);
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    // Qt marks the window "above" as it asks for it to be mapped.
    XWindow console = kNoWindow;
    ASSERT_TRUE(PollUntil(
        [&] {
            for (const XWindow window : desktop.WindowsNamed("Brindlecot", program.Pid())) {
                const auto states = desktop.NetWmState(window);
                if (!states.empty()) {
                    console = window;
                    return true;
                }
            }
            return false;
        },
        kStartLimit))
        << program.Output();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(desktop.IsOnScreen(console));
    EXPECT_EQ(desktop.StateOf(console), WmState::Unmanaged);

    desktop.FinishWindowManagerStart();
    EXPECT_EQ(program.WaitForConsole(), console);
    EXPECT_EQ(desktop.StateOf(console), WmState::Normal);
    EXPECT_NE(program.Output().find("the window manager did not show the console's window"),
              std::string::npos)
        << program.Output();
}

} // namespace
} // namespace brindlecot::test
