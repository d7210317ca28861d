// The first start of a new user: nothing stored yet.

#include "app/console_process.h"
#include "app/linux_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlecot::test {
namespace {

TEST(FirstStart, ShowsTheDefaultSkinWithoutAskingAndRemembersIt) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop); // a fresh configuration folder
    const XWindow console = program.WaitForConsole();
    EXPECT_TRUE(program.Dialogs().empty());
    EXPECT_EQ(desktop.GeometryOf(console).width, 300);
    EXPECT_FALSE(desktop.ShapeContains(console, 0, 0));

    EXPECT_EQ(program.Quit(), 0);
    const std::filesystem::path folder = std::filesystem::path(BuiltProgram()).parent_path();
    EXPECT_EQ(program.Setting("Skin", "Dir"), (folder / "skins/default/").string());
    EXPECT_EQ(program.Setting("Skin", "Name"), "default.ini");
}

// "/s" leaves an empty skin: the user asked to choose one.
TEST(FirstStart, AnEmptyRememberedSkinStillAsks) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.arguments = {"/s"}, .settings = SettingsWithSkin()});
    EXPECT_TRUE(PollUntil([&] {
        for (const XWindow window : desktop.WindowsNamed("Load Skin", program.Pid())) {
            if (desktop.IsOnScreen(window)) {
                return true;
            }
        }
        return false;
    })) << "no file dialog asked for a skin";
}

} // namespace
} // namespace brindlecot::test
