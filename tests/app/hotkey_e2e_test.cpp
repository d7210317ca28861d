// The hotkey on the Linux program: keys pressed through XTest reach the
// grab wherever the focus is, and the console comes forward or goes.

#include "app/console_process.h"
#include "app/linux_desktop.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;

bool Gone(LinuxDesktop& desktop, XWindow console) {
    return PollUntil([&] { return !desktop.IsOnScreen(console); });
}

const std::vector<KeySymbol> kHotkey = {XK_Control_L, XK_Alt_L, XK_space};
// X's state bits of Ctrl and Alt (X.h's ControlMask and Mod1Mask).
constexpr unsigned int kCtrlAltBits = (1u << 2) | (1u << 3);

TEST(HotkeyE2eTest, TheHotkeySummonsTheConsoleFromAnywhereAndSendsItBack) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();
    desktop.Type("#1+2");
    ASSERT_TRUE(program.WaitForBoxText("#1+2"));

    // The console the user works in goes as "!minimize" makes it go: in
    // tray mode, hidden.
    desktop.Chord(kHotkey);
    ASSERT_TRUE(Gone(desktop, console)) << "the hotkey did not send the console away";
    desktop.Chord(kHotkey);
    EXPECT_TRUE(program.WaitForSummoned("#1+2")) << "from hidden";

    ASSERT_TRUE(desktop.Iconify(console));
    desktop.Chord(kHotkey);
    EXPECT_TRUE(program.WaitForSummoned("#1+2")) << "from minimised";

    desktop.OpenWindow("Another program");
    desktop.Chord(kHotkey);
    EXPECT_TRUE(program.WaitForSummoned("#1+2")) << "from behind another window";
    EXPECT_EQ(program.BoxText(), "#1+2") << "the keys typed nothing into the box";
}

TEST(HotkeyE2eTest, AHeldHotkeyActsOnceAndAModalBoxComesForwardInsteadOfTheConsole) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();
    desktop.WatchMapping(console);

    // Held for well beyond the keyboard's repeat delay.
    desktop.Chord(kHotkey, {.hold = 1500ms});
    ASSERT_TRUE(Gone(desktop, console));
    desktop.Chord(kHotkey, {.hold = 1500ms});
    ASSERT_TRUE(program.WaitForSummoned(""));
    EXPECT_EQ(desktop.MappingChanges(console), 2) << "hidden once and shown once";

    desktop.Type("#1+2");
    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForFocusedDialog()) << program.Output();
    desktop.OpenWindow("Another program");
    desktop.Chord(kHotkey);
    EXPECT_TRUE(program.WaitForFocusedDialog()) << "the message box did not come forward";
    EXPECT_FALSE(desktop.HasFocus(console));
}

TEST(HotkeyE2eTest, AHotkeyAnotherProgramHoldsIsReportedAndTheConsoleRunsWithoutIt) {
    LinuxDesktop desktop;
    desktop.GrabKey(XK_space, kCtrlAltBits);
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    ASSERT_TRUE(program.WaitForMessages(1)) << program.Output();
    const ShownMessage message = program.Messages().front();
    EXPECT_NE(message.text.find("\"Ctrl+Alt+Space\""), std::string::npos) << message.text;
    EXPECT_NE(message.text.find("\"Hotkey\""), std::string::npos) << message.text;
    ASSERT_TRUE(program.WaitForFocusedDialog());
    desktop.Tap(XK_Escape);
    program.WaitForConsole();
    EXPECT_TRUE(program.Running());
}

} // namespace
} // namespace brindlecot::test
