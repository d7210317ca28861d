// Nothing the user changed is lost when the session ends: the signals by
// which desktops, service managers and terminals end a program close the
// console as "!quit" does, and what changes is on disk soon after, for the
// ends that leave no time (a lost X server, a kill).

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "support/temp_folder.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

namespace brindlecot::test {
namespace {

// The default skin's background, left of its command box.
constexpr int kBackgroundX = 18;
constexpr int kBackgroundY = 20;
// Twips in a pixel on the test's screens.
constexpr int kTwipsPerPixel = 15;
// What the console promises: a change is on disk within this time.
constexpr auto kWrittenWithin = std::chrono::seconds(1);

std::string TwipsText(int pixels) {
    return std::to_string(pixels * kTwipsPerPixel);
}

// Drags the console by its background and waits until it has moved; its
// new place on the screen.
ScreenRect DragConsole(LinuxDesktop& desktop, XWindow console, int dx, int dy) {
    const ScreenRect before = desktop.GeometryOf(console);
    desktop.Drag(console, kBackgroundX, kBackgroundY, dx, dy);
    ScreenRect after;
    PollUntil([&] {
        after = desktop.GeometryOf(console);
        return after.x == before.x + dx && after.y == before.y + dy;
    });
    return after;
}

// Types the line and Enter; once the box is empty again, the line has run.
void Enter(LinuxDesktop& desktop, const ConsoleProcess& program, const char* line) {
    desktop.Type(line);
    ASSERT_TRUE(program.WaitForBoxText(line));
    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForBoxText("")) << line;
}

struct EndingSignal {
    int signal;
    const char* name;
    // A line whose window is still open when the signal comes (none: "").
    const char* openWindow;
};

// Each case by its signal's name, in the test's name too.
void PrintTo(const EndingSignal& ending, std::ostream* out) {
    *out << ending.name;
}

class EndingSignalTest : public ::testing::TestWithParam<EndingSignal> {};

// The signal ends the console as "!quit" does: exit code 0, and every
// setting written, the ones only the shutdown writes too.
TEST_P(EndingSignalTest, EndsTheConsoleAsQuitDoes) {
    const EndingSignal& ending = GetParam();
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();
    const ScreenRect place = DragConsole(desktop, console, 150, 100);
    Enter(desktop, program, "!ontop off");
    if (*ending.openWindow != '\0') {
        desktop.Type(ending.openWindow);
        desktop.Tap(XK_Return);
        ASSERT_TRUE(program.WaitForFocusedDialog()) << program.Output();
    }

    program.Signal(ending.signal);
    EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
    EXPECT_EQ(program.Setting("Settings", "MainLeft"), TwipsText(place.x));
    EXPECT_EQ(program.Setting("Settings", "MainTop"), TwipsText(place.y));
    EXPECT_EQ(program.Setting("Settings", "OnTop"), "False");
    EXPECT_EQ(program.Setting("Settings", "Hotkey"), "Ctrl+Alt+Space");
}

INSTANTIATE_TEST_SUITE_P(SessionEndE2eTest, EndingSignalTest,
                         ::testing::Values(EndingSignal{SIGTERM, "SIGTERM", ""},
                                           EndingSignal{SIGHUP, "SIGHUP", "!about"},
                                           EndingSignal{SIGINT, "SIGINT", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session may end while the console still asks for its skin: a dialog
// is open, and the main loop has not begun.
TEST(SessionEndE2eTest, ASignalWhileTheSkinIsAskedForEndsTheProgram) {
    LinuxDesktop desktop;
    const TempFolder gone;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin(gone.PathText("no/skin.ini"))});
    ASSERT_TRUE(program.WaitForFocusedWindow("Load Skin")) << program.Output();

    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 0) << program.Output();
    EXPECT_EQ(program.Setting("Settings", "Hotkey"), "Ctrl+Alt+Space");
}

// A shutdown that waits (here for the user to read that the settings could
// not be saved) does not keep a second signal from ending the program.
TEST(SessionEndE2eTest, ASecondSignalEndsAHangingShutdownAtOnce) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    program.WaitForConsole();
    // A file where the settings' folder was: nothing can be written.
    const std::filesystem::path folder =
        std::filesystem::path(program.SettingsFile()).parent_path();
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";

    program.Signal(SIGTERM);
    ASSERT_TRUE(program.WaitForMessages(1)) << program.Output();
    EXPECT_EQ(program.Messages().front().title, "Settings");
    EXPECT_TRUE(program.Running()) << "the shutdown waits for the message to be read";
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
}

// The X server goes and the program with it, without a shutdown: what was
// written on change is all there is, and it is there.
TEST(SessionEndE2eTest, ALostXServerLeavesWhatWasWrittenOnChange) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();
    const ScreenRect place = DragConsole(desktop, console, -10, 200);
    Enter(desktop, program, "!ontop off");
    Enter(desktop, program, "!log on");
    std::this_thread::sleep_for(kWrittenWithin);

    desktop.KillServer();
    ASSERT_TRUE(program.WaitForExit().has_value()) << program.Output();
    EXPECT_EQ(program.Setting("Settings", "MainLeft"), TwipsText(place.x));
    EXPECT_EQ(program.Setting("Settings", "MainTop"), TwipsText(place.y));
    EXPECT_EQ(program.Setting("Settings", "OnTop"), "False");
    EXPECT_EQ(program.Setting("Settings", "LogCommands"), "True");
    EXPECT_EQ(program.Setting("Settings", "Hotkey"), "ERROR") << "no shutdown ran";
}

TEST(SessionEndE2eTest, AKillASecondAfterADragLeavesTheNewPlace) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();
    const ScreenRect place = DragConsole(desktop, console, 300, 40);
    std::this_thread::sleep_for(kWrittenWithin);

    program.Crash();
    EXPECT_EQ(program.Setting("Settings", "MainLeft"), TwipsText(place.x));
    EXPECT_EQ(program.Setting("Settings", "MainTop"), TwipsText(place.y));
}

} // namespace
} // namespace brindlecot::test
