// The Windows program itself, started twice, keeps its history.

#include "app/win32_running_console.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlecot::test {
namespace {

TEST(HistoryRestartTest, UpRecallsTheLinesTypedBeforeTheLastQuit) {
    const std::wstring program = ProgramPath();
    const SetAsideKey setAside;
    win32::Win32RegistryStore store;
    // KeepHistory is stored before either start, so the first run already keeps its history.
    store.SaveSetting("Settings", "KeepHistory", "True");
    RememberDefaultSkin(store, program);

    {
        // The braces end `first` before the store is read, after its shutdown writes.
        RunningConsole first(program);
        ASSERT_TRUE(first.HasBox());
        first.Enter(L"!log on");
        first.Enter(L"!log off");
        first.Enter(L"!quit");
        EXPECT_TRUE(first.Ended());
    }
    // The last line entered is the newest entry: "!quit" is 1 and "!log off" is 2.
    EXPECT_EQ(store.GetSetting("History", "1", ""), "!quit");
    EXPECT_EQ(store.GetSetting("History", "2", ""), "!log off");
    EXPECT_EQ(store.GetSetting("Settings", "KeepHistory", ""), "True") << "written at shutdown";

    RunningConsole second(program);
    ASSERT_TRUE(second.HasBox());
    // Up walks back from the newest entry, one per press.
    second.PressKey(VK_UP);
    EXPECT_EQ(second.BoxText(), L"!quit");
    second.PressKey(VK_UP);
    EXPECT_EQ(second.BoxText(), L"!log off");
    second.PressKey(VK_DOWN);
    second.PressKey(VK_DOWN);
    second.Enter(L"!quit");
    EXPECT_TRUE(second.Ended());
}

} // namespace
} // namespace brindlecot::test
