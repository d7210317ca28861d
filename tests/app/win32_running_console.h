#pragma once

// The Windows program itself, started in this Wine prefix and typed into
// through its command box's own key messages. Its registry key is the real
// one: whatever the prefix held there is set aside for the test and put
// back afterwards.

#include "adapters/win32/win32_registry_store.h"
#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace brindlecot::test {

inline constexpr std::chrono::seconds kPatience{20};
inline constexpr DWORD kMessageTimeoutMs = 5000;

// The program, found from the test's working folder.
inline std::wstring ProgramPath() {
    std::wstring relative = win32::WideFromUtf8(BRINDLECOT_PROGRAM);
    for (wchar_t& c : relative) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
    return full;
}

inline std::string FolderOf(const std::wstring& path) {
    return win32::Utf8FromWide(path.substr(0, path.rfind(L'\\') + 1));
}

// The default skin of the program's folder remembered in its settings, so
// that no dialog asks for one.
inline void RememberDefaultSkin(win32::Win32RegistryStore& store, const std::wstring& program) {
    store.SaveSetting("Skin", "Dir", FolderOf(program) + "skins\\default\\");
    store.SaveSetting("Skin", "Name", "default.ini");
}

// Polls `done` until it holds (true) or the patience runs out (false).
inline bool WaitUntil(const std::function<bool()>& done) {
    for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
         std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        if (done()) {
            return true;
        }
    }
    return done();
}

// Moves the program's key out of the way for the test's lifetime.
class SetAsideKey {
public:
    SetAsideKey()
        : setAside_(std::string(kAsideName) + std::to_string(GetCurrentProcessId())),
          moved_(Rename(kKeyPath, setAside_)) {}
    ~SetAsideKey() {
        RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath);
        if (moved_) {
            Rename("Software\\" + setAside_, kKeyName);
        }
    }
    SetAsideKey(const SetAsideKey&) = delete;
    SetAsideKey& operator=(const SetAsideKey&) = delete;

private:
    static constexpr const char* kKeyPath = "Software\\Brindlecot";
    static constexpr const char* kKeyName = "Brindlecot";
    static constexpr const char* kAsideName = "Brindlecot-set-aside-";

    static bool Rename(const std::string& path, const std::string& name) {
        return RegRenameKey(HKEY_CURRENT_USER, win32::WideFromUtf8(path).c_str(),
                            win32::WideFromUtf8(name).c_str()) == ERROR_SUCCESS;
    }

    std::string setAside_;
    bool moved_;
};

// One run of the program, up to its console window and command box.
class RunningConsole {
public:
    explicit RunningConsole(const std::wstring& program) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program + L"\"";
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process_)) {
            ADD_FAILURE() << "cannot start the program, error " << GetLastError();
            return;
        }
        if (!WaitUntil([this] {
                EnumWindows(&FindConsole, reinterpret_cast<LPARAM>(this));
                return box_ != nullptr;
            })) {
            ADD_FAILURE() << "no console window within " << kPatience.count() << " s";
        }
    }
    ~RunningConsole() {
        if (process_.hProcess == nullptr) {
            return;
        }
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    RunningConsole(const RunningConsole&) = delete;
    RunningConsole& operator=(const RunningConsole&) = delete;

    bool HasBox() const { return box_ != nullptr; }

    // Characters as the box receives them from the keyboard.
    void Type(std::wstring_view text) {
        for (const wchar_t c : text) {
            Send(WM_CHAR, c, 1);
        }
    }
    // The same, then Enter.
    void Enter(std::wstring_view line) {
        Type(line);
        PressKey(VK_RETURN);
    }
    void Clear() { Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"")); }
    void PressKey(WPARAM key) {
        Send(WM_KEYDOWN, key, 1);
        if (key == VK_RETURN) {
            Send(WM_CHAR, L'\r', 1);
        }
        Send(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    }
    std::wstring BoxText() {
        wchar_t text[256] = {};
        Send(WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
        return text;
    }
    bool Ended() const {
        DWORD code = 1;
        return WaitForSingleObject(process_.hProcess, kMessageTimeoutMs) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(process_.hProcess, &code) && code == 0;
    }

private:
    static BOOL CALLBACK FindConsole(HWND window, LPARAM self) {
        auto* run = reinterpret_cast<RunningConsole*>(self);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t className[64] = {};
        GetClassNameW(window, className, static_cast<int>(std::size(className)));
        if (owner != run->process_.dwProcessId ||
            std::wstring_view(className) != L"BrindlecotConsole" || !IsWindowVisible(window)) {
            return TRUE;
        }
        run->box_ = FindWindowExW(window, nullptr, L"Edit", nullptr);
        return run->box_ == nullptr;
    }

    // Synchronous, so that each key is handled before the next one and a
    // read sees every key before it; bounded, so that a hung program fails
    // the test instead of stopping it.
    void Send(UINT message, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(box_, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                            &result);
    }

    PROCESS_INFORMATION process_{};
    HWND box_ = nullptr;
};

} // namespace brindlecot::test
