// The Linux program keeps its history across a restart when the settings ask
// for it, in a settings file only its owner can read.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "base/file_bytes.h"

#include <X11/keysym.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot::test {
namespace {

// Only the permission bits are kept: a file of mode 0100600 gives 0600. A failed stat gives 0, so
// a missing file fails the 0600 check.
mode_t PermissionsOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(HistoryE2eTest, UpRecallsTheLinesTypedBeforeTheLastQuit) {
    LinuxDesktop desktop;
    // The first run starts with history keeping turned on; this text is later replaced by the file
    // that the first run wrote.
    std::string settings = SettingsWithSkin() + "[Settings]\nKeepHistory=True\n";
    {
        ConsoleProcess first(desktop, {.settings = settings});
        first.WaitForConsole();
        // Quit then types "!quit", which becomes the newest entry, so History 1 is "!quit" and
        // History 2 is "!log off".
        for (const char* line : {"!log on", "!log off"}) {
            desktop.Type(line);
            desktop.Tap(XK_Return);
        }
        ASSERT_EQ(first.Quit(), 0) << first.Output();
        EXPECT_EQ(first.Setting("History", "1"), "!quit") << first.Output();
        EXPECT_EQ(first.Setting("History", "2"), "!log off");
        EXPECT_EQ(first.Setting("Settings", "KeepHistory"), "True") << "written at shutdown";
        EXPECT_EQ(PermissionsOf(first.SettingsFile()), 0600u);
        // The block ends the first program before the second one starts from this same file, so
        // only the stored history can carry the lines across.
        settings = ReadFileBytes(first.SettingsFile()).value_or("");
    }

    ConsoleProcess second(desktop, {.settings = settings});
    second.WaitForConsole();
    // Each Up steps one entry further back from the newest: "!quit" first, then "!log off".
    desktop.Tap(XK_Up);
    EXPECT_TRUE(second.WaitForBoxText("!quit")) << second.BoxText() << "\n" << second.Output();
    desktop.Tap(XK_Up);
    EXPECT_TRUE(second.WaitForBoxText("!log off")) << second.BoxText();
    desktop.Tap(XK_Down);
    desktop.Tap(XK_Down);
    EXPECT_EQ(second.Quit(), 0);
}

} // namespace
} // namespace brindlecot::test
