// The Linux program is never lost: it opens on a screen, it minimises where
// the taskbar can give it back when no notification area holds its icon,
// its icon reaches a notification area that starts later, and a
// StatusNotifierItem host's click brings it back.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "app/session_bus.h"
#include "app/stand_in_system_tray.h"

#include <X11/keysym.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Calls a StatusNotifierItem's method as a host does when its icon is
// clicked.
void CallItem(const SessionBus& bus, const std::string& service, const std::string& method) {
    ProcessOptions call;
    call.argv = {ProgramOnPath("dbus-send"),
                 "--bus=" + bus.Address(),
                 "--type=method_call",
                 "--dest=" + service,
                 "/StatusNotifierItem",
                 "org.kde.StatusNotifierItem." + method,
                 "int32:0",
                 "int32:0"};
    ChildProcess(call).WaitForExit(kWaitLimit);
}

// A panel's watcher with its host, on the test's bus.
class StandInWatcher {
public:
    explicit StandInWatcher(const SessionBus& bus) {
        ProcessOptions start;
        start.argv = {BRINDLECOT_STATUS_NOTIFIER_WATCHER};
        start.environment.Set("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        start.environment.Set("QT_QPA_PLATFORM", "offscreen");
        start.outputFile = output_;
        process_ = std::make_unique<ChildProcess>(start);
        if (!PollUntil([&] { return Has(LinesOf(output_), "ready"); })) {
            throw std::runtime_error("the stand-in watcher did not start");
        }
    }

    // The first item that registered, once one has; "" if none does.
    std::string WaitForItem() const {
        std::string item;
        PollUntil([&] {
            for (const std::string& line : LinesOf(output_)) {
                if (line.rfind("item ", 0) == 0) {
                    item = line.substr(5);
                    return true;
                }
            }
            return false;
        });
        return item;
    }

private:
    TempFolder folder_;
    std::string output_ = folder_.PathText("output");
    std::unique_ptr<ChildProcess> process_;
};

void Minimize(LinuxDesktop& desktop) {
    desktop.Type("!minimize");
    desktop.Tap(XK_Return);
}

// Hidden into the tray, not minimised: the console passes through the
// minimised state on its way, so the test waits for where it ends.
bool WaitUntilHiddenIntoTheTray(const LinuxDesktop& desktop, XWindow console) {
    return PollUntil([&] {
        return !desktop.IsOnScreen(console) && desktop.StateOf(console) != WmState::Iconic;
    });
}

// Saved on a screen since unplugged: 4000, 2667 pixels on a 1280 x 1024
// screen. The console opens in the screen's nearest corner instead.
TEST(NeverLostE2eTest, APlaceOffEveryScreenOpensOnTheScreen) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsAt(60000, 40000)});
    const XWindow console = program.WaitForConsole();
    EXPECT_EQ(desktop.GeometryOf(console), (ScreenRect{980, 984, 300, 40}));
}

// No notification area: the console minimises where the taskbar and the
// window switcher offer it, and gives up that place once it is back.
TEST(NeverLostE2eTest, WithoutANotificationAreaMinimisingKeepsAWayBack) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();
    EXPECT_TRUE(Has(desktop.WindowType(console), "_NET_WM_WINDOW_TYPE_UTILITY"));

    Minimize(desktop);
    ASSERT_TRUE(PollUntil([&] { return desktop.StateOf(console) == WmState::Iconic; }))
        << program.Output();
    EXPECT_THAT(desktop.WindowType(console), Not(Contains("_NET_WM_WINDOW_TYPE_UTILITY")));
    EXPECT_THAT(desktop.WindowType(console), Contains("_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_THAT(desktop.NetWmState(console), Not(Contains("_NET_WM_STATE_SKIP_TASKBAR")));
    EXPECT_THAT(desktop.NetWmState(console), Not(Contains("_NET_WM_STATE_SKIP_PAGER")));

    ASSERT_TRUE(desktop.Activate(console)) << "as a taskbar button does";
    EXPECT_EQ(desktop.StateOf(console), WmState::Normal);
    EXPECT_TRUE(
        PollUntil([&] { return Has(desktop.WindowType(console), "_NET_WM_WINDOW_TYPE_UTILITY"); }));
}

// The host reports a click only once it is over, and never a double-click:
// that click brings the console back from the notification area.
TEST(NeverLostE2eTest, AStatusNotifierHostsClickBringsTheHiddenConsoleBack) {
    LinuxDesktop desktop;
    SessionBus bus;
    StandInWatcher watcher(bus);
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin(), .sessionBus = bus.Address()});
    const XWindow console = program.WaitForConsole();
    const std::string item = watcher.WaitForItem();
    ASSERT_FALSE(item.empty()) << program.Output();

    Minimize(desktop);
    ASSERT_TRUE(WaitUntilHiddenIntoTheTray(desktop, console));

    CallItem(bus, item, "Activate");
    EXPECT_TRUE(PollUntil([&] { return desktop.IsOnScreen(console); }));
    EXPECT_TRUE(program.WaitForConsoleFocus());
}

// A panel that starts after the console gets its icon, whichever kind of
// notification area it has; from then on minimising hides the console.
TEST(NeverLostE2eTest, ANotificationAreaThatStartsLaterGetsTheIcon) {
    LinuxDesktop desktop;
    SessionBus bus;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin(), .sessionBus = bus.Address()});
    const XWindow console = program.WaitForConsole();

    StandInWatcher watcher(bus);
    EXPECT_FALSE(watcher.WaitForItem().empty()) << program.Output();
    Minimize(desktop);
    EXPECT_TRUE(WaitUntilHiddenIntoTheTray(desktop, console));
}

TEST(NeverLostE2eTest, AnXSystemTrayThatStartsLaterGetsTheIcon) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    program.WaitForConsole();

    StandInSystemTray tray(desktop);
    EXPECT_TRUE(tray.WaitForDockRequest()) << program.Output();
}

} // namespace
} // namespace brindlecot::test
