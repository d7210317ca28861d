// The Windows program with "Applications" on: a shortcut that the test puts
// into the Start menu of its Wine prefix completes and runs like a launch.

#include "adapters/win32/win32_com.h"
#include "adapters/win32/win32_registry_store.h"
#include "app/win32_running_console.h"
#include "support/temp_folder.h"
#include "support/win32_shortcuts.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlecot::test {
namespace {

// A folder of the test's in the user's Start menu Programs folder, removed
// with what it holds when the test ends.
class StartMenuFolder {
public:
    StartMenuFolder() {
        wchar_t programs[MAX_PATH] = {};
        SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, programs);
        path_ = std::filesystem::path(programs) /
                ("Brindlecot test " + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(path_);
    }
    ~StartMenuFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    StartMenuFolder(const StartMenuFolder&) = delete;
    StartMenuFolder& operator=(const StartMenuFolder&) = delete;

    std::wstring Link(const std::wstring& name) const {
        return (path_ / (name + L".lnk")).wstring();
    }

private:
    std::filesystem::path path_;
};

TEST(ApplicationsTest, AStartMenuShortcutCompletesAndRuns) {
    const win32::ComApartment com;
    const TempFolder out;
    const std::string record = out.PathText("record.txt");
    const StartMenuFolder startMenu;
    ASSERT_TRUE(MakeShortcut(startMenu.Link(L"Fixture Calculator"),
                             FullPathOf(BRINDLECOT_PAGE_RECORDER),
                             win32::WideFromUtf8("\"" + record + "\" ran")));
    const std::wstring program = ProgramPath();
    const SetAsideKey setAside;
    win32::Win32RegistryStore store;
    store.SaveSetting("Settings", "Applications", "True");
    RememberDefaultSkin(store, program);

    RunningConsole console(program);
    ASSERT_TRUE(console.HasBox());
    // The list comes a moment after the console shows: type until it is
    // there.
    ASSERT_TRUE(WaitUntil([&console] {
        console.Clear();
        console.Type(L"!fix");
        return console.BoxText() == L"!Fixture Calculator";
    })) << win32::Utf8FromWide(console.BoxText());
    console.PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&out] { return out.Read("record.txt") == "ran\n"; }))
        << out.Read("record.txt").value_or("(no record)");
    EXPECT_EQ(console.BoxText(), L"");
    console.Enter(L"!quit");
    EXPECT_TRUE(console.Ended());
}

} // namespace
} // namespace brindlecot::test
