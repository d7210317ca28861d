// The Windows program's first start, as a new user has it: nothing of the
// program's in the registry, and its folder beside it as the build made it.

#include "adapters/win32/program_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot::test {
namespace {

std::wstring RememberedSkin(const wchar_t* value) {
    wchar_t text[MAX_PATH] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Brindlecot\\Skin", value, RRF_RT_REG_SZ,
                     nullptr, text, &size) != ERROR_SUCCESS) {
        return L"<none>";
    }
    return text;
}

TEST(FirstStartWin32, ShowsTheDefaultSkinWithoutAskingAndRemembersIt) {
    const SettingsSetAside aside;
    const RunningProgram program;
    ASSERT_TRUE(program.Started());
    HWND console = nullptr;
    bool asked = false;
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (console == nullptr && !asked && GetTickCount64() < deadline) {
        Sleep(50);
        console = program.Window(L"Brindlecot");
        asked = program.Window(L"Load Skin") != nullptr;
    }
    EXPECT_FALSE(asked) << "a dialog asked for a skin";
    ASSERT_NE(console, nullptr) << "the console did not show";

    EXPECT_TRUE(RememberedSkin(L"Dir").ends_with(L"\\skins\\default\\"));
    EXPECT_EQ(RememberedSkin(L"Name"), L"default.ini");
    PostMessageW(console, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended(10000)) << "the console did not close";
}

} // namespace
} // namespace brindlecot::test
