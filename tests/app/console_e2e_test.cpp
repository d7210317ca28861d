// The Linux program on a desktop of its own: it starts with its skin's
// shape, runs what is typed and ends as the user asks.

#include "app/console_process.h"
#include "app/linux_desktop.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <vector>

namespace brindlecot::test {
namespace {

TEST(ConsoleE2eTest, StartsShapedByItsSkinRunsALineAndQuitsSavingItsSettings) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    const XWindow console = program.WaitForConsole();

    // The default skin: 300 x 40 pixels with rounded corners cut out.
    const ScreenRect bounds = desktop.GeometryOf(console);
    EXPECT_EQ(bounds.width, 300);
    EXPECT_EQ(bounds.height, 40);
    EXPECT_FALSE(desktop.ShapeContains(console, 0, 0));
    EXPECT_FALSE(desktop.ShapeContains(console, 299, 39));
    EXPECT_TRUE(desktop.ShapeContains(console, 150, 20));

    desktop.Type("#1+2");
    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForFocusedDialog()) << program.Output();
    EXPECT_EQ(program.Messages(), (std::vector<ShownMessage>{{"Brindlecot", "3"}}));
    desktop.Tap(XK_Escape);
    ASSERT_TRUE(program.WaitForConsoleFocus()) << "the box did not close";

    EXPECT_EQ(program.Quit(), 0);
    EXPECT_NE(program.Setting("Settings", "MainLeft"), "ERROR");
    EXPECT_EQ(program.Setting("Settings", "OnTop"), "True");
}

} // namespace
} // namespace brindlecot::test
