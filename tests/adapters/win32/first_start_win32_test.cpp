// The Windows program's first start, as a new user has it: nothing of the
// program's in the registry, and its folder beside it as the build made it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot::test {
namespace {

constexpr const wchar_t* kProgramKey = L"Software\\Brindlecot";

// The program's settings, moved aside for the test and put back afterwards.
class SettingsSetAside {
public:
    SettingsSetAside()
        : aside_(L"Software\\Brindlecot test " + std::to_wstring(GetCurrentProcessId())) {
        saved_ = Copy(kProgramKey, aside_.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
    }
    ~SettingsSetAside() {
        RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
        if (saved_) {
            Copy(aside_.c_str(), kProgramKey);
            RegDeleteTreeW(HKEY_CURRENT_USER, aside_.c_str());
        }
    }
    SettingsSetAside(const SettingsSetAside&) = delete;
    SettingsSetAside& operator=(const SettingsSetAside&) = delete;

private:
    static bool Copy(const wchar_t* from, const wchar_t* to) {
        HKEY source = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, from, 0, KEY_READ, &source) != ERROR_SUCCESS) {
            return false;
        }
        HKEY target = nullptr;
        const bool copied = RegCreateKeyExW(HKEY_CURRENT_USER, to, 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &target, nullptr) == ERROR_SUCCESS &&
                            RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
        if (target != nullptr) {
            RegCloseKey(target);
        }
        RegCloseKey(source);
        return copied;
    }

    std::wstring aside_;
    bool saved_ = false;
};

// The built program. A cross build names it as the build machine does;
// under Wine that machine's root is drive Z:.
std::wstring ProgramPath() {
    std::string path = BRINDLECOT_PROGRAM;
    if (path.starts_with('/')) {
        path = "Z:" + path;
    }
    std::wstring wide(path.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

// The program, ended at the end of the test if it still runs.
class RunningProgram {
public:
    RunningProgram() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_) != FALSE;
    }
    ~RunningProgram() {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
                TerminateProcess(process_.hProcess, 1);
                WaitForSingleObject(process_.hProcess, 5000);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return started_; }
    // One of its visible windows with this title, if any.
    HWND Window(const std::wstring& title) const {
        struct Search {
            DWORD process;
            const std::wstring* title;
            HWND found;
        } search{process_.dwProcessId, &title, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& search = *reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t text[64] = {};
                GetWindowTextW(window, text, 64);
                if (owner == search.process && IsWindowVisible(window) && *search.title == text) {
                    search.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    bool Ended(DWORD milliseconds) const {
        return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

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
