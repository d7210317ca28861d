// Enter as a hand presses it under a window manager: the press and the
// release 150 ms later may reach different windows.

#include "app/console_process.h"
#include "app/linux_desktop.h"

#include <X11/keysym.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

namespace brindlecot::test {
namespace {

using ::testing::SizeIs;
using ::testing::StartsWith;

// A line that leaves itself in the box and shows a message box.
struct FailingLine {
    const char* name;
    const char* line;
    const char* title;
    const char* textStart;
    friend void PrintTo(const FailingLine& failing, std::ostream* out) { *out << failing.line; }
};

class BoxClosedByEnter : public ::testing::TestWithParam<FailingLine> {};

// The press closes the box; the release comes back to the command box, which
// still holds the line.
TEST_P(BoxClosedByEnter, DoesNotRunTheLineAgainAtTheRelease) {
    const FailingLine& failing = GetParam();
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    program.WaitForConsole();
    desktop.Type(failing.line);
    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForFocusedDialog()) << program.Output();

    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForConsoleFocus()) << "the box did not close, or another opened";
    // Keys are handled in order: once "x" is in the box, so is the release.
    desktop.Type("x");
    ASSERT_TRUE(program.WaitForBoxText(std::string(failing.line) + "x"))
        << "the command box has \"" << program.BoxText() << "\"";
    const std::vector<ShownMessage> shown = program.Messages();
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].title, failing.title);
    EXPECT_THAT(shown[0].text, StartsWith(failing.textStart));
}

INSTANTIATE_TEST_SUITE_P(
    Linux, BoxClosedByEnter,
    ::testing::Values(FailingLine{"Expression", "#1/0", "Brindlecot", "Division by zero"},
                      FailingLine{"ShellRun", "no-such-program-here", "Error",
                                  "Could not run no-such-program"}),
    [](const ::testing::TestParamInfo<FailingLine>& info) { return std::string(info.param.name); });

TEST(HeldEnter, RunsTheLineOnceAtTheRelease) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    program.WaitForConsole();
    desktop.Type("#");
    // The server repeats a held key: a held "1" types several.
    desktop.Press(XK_1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    desktop.Release(XK_1);
    ASSERT_TRUE(PollUntil([&] { return program.BoxText().size() > 3; }))
        << "held keys do not repeat here: \"" << program.BoxText() << "\"";

    desktop.Press(XK_Return);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_THAT(program.Messages(), SizeIs(0)) << "the line ran before the release";
    desktop.Release(XK_Return);
    ASSERT_TRUE(program.WaitForFocusedDialog());
    desktop.Tap(XK_Escape);
    ASSERT_TRUE(program.WaitForConsoleFocus());
    desktop.Type("x");
    ASSERT_TRUE(program.WaitForBoxText("x"));
    EXPECT_THAT(program.Messages(), SizeIs(1));
}

} // namespace
} // namespace brindlecot::test
