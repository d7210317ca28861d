#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace brindlecot::test {

// The program's settings, moved aside for a test and put back afterwards,
// so that it starts as for a new user.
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
    static constexpr const wchar_t* kProgramKey = L"Software\\Brindlecot";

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
inline std::wstring ProgramPath() {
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

// The program with its command-line text, ended at the end of the test if
// it still runs.
class RunningProgram {
public:
    explicit RunningProgram(const std::wstring& arguments = L"") {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + arguments;
        }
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
    // One of its visible windows with this title (and of this class, if one
    // is named), if any.
    HWND Window(const std::wstring& title, const wchar_t* className = nullptr) const {
        struct Search {
            DWORD process;
            const std::wstring* title;
            const wchar_t* className;
            HWND found;
        } search{process_.dwProcessId, &title, className, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& search = *reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t text[64] = {};
                GetWindowTextW(window, text, 64);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (owner == search.process && IsWindowVisible(window) && *search.title == text &&
                    (search.className == nullptr || std::wstring(name) == search.className)) {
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
    // Its exit code once it has ended within the time.
    std::optional<DWORD> ExitCode(DWORD milliseconds) const {
        DWORD code = 0;
        if (!Ended(milliseconds) || !GetExitCodeProcess(process_.hProcess, &code)) {
            return std::nullopt;
        }
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

} // namespace brindlecot::test
