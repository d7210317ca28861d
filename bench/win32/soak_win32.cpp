// A day of typing into brindlecot.exe through SendInput, as a hand types
// but without its pauses: expressions, completions taken back, recalled
// lines, a launch of a harmless program (this one, with --exit), "!hide" and
// back, the log window, the launch editor opened and cancelled, the skin
// loaded again through the file dialog. After a warm-up and at the end, with
// the console idle, it reads what the console holds: its working set, its
// handles (from NtQuerySystemInformation's extended handle list) and its
// thread's windows (EnumThreadWindows). It also prints GetGuiResources and
// GetProcessHandleCount, which answer 0 under Wine and so prove nothing
// there; Wine keeps no count of GDI objects.
//
//   soak_win32.exe PROGRAM SKIN [--lines N] [--warmup N] [--log] [--check]
//                  [--max-growth-kb K] [--only KIND]
//
// --only types lines of one kind only (expression, completion, recall,
// launch, collapse, editor, skin, log). --log turns its command log on and
// opens the log window every tenth line. --check makes the exit code 1 when
// the working set grew by more than K kB (1024 by default) or the handles or
// windows did not come back to where they were after the warm-up. The
// console's settings are set aside for the run and put back afterwards.

#include "soak_lines.h"

#include <windows.h>

#include <psapi.h>
#include <shellapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitLimitMs = 20000;

struct Console {
    DWORD pid = 0;
    DWORD thread = 0;
    HANDLE process = nullptr;
    HWND window = nullptr;
    HWND box = nullptr;
};

// --- Waiting -----------------------------------------------------------------

template <class Done>
void WaitUntil(Done done, const char* what) {
    const ULONGLONG end = GetTickCount64() + kWaitLimitMs;
    while (!done()) {
        if (GetTickCount64() > end) {
            throw std::runtime_error(std::string("the console never ") + what);
        }
        Sleep(2);
    }
}

// Waits up to `limitMs` for `done`; false when it did not come.
template <class Done>
bool Within(DWORD limitMs, Done done) {
    const ULONGLONG end = GetTickCount64() + limitMs;
    while (!done()) {
        if (GetTickCount64() > end) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

// Keys and clicks may be lost while Wine moves the activation (see Focus):
// a hand that sees nothing happen tries again, a few times.
constexpr DWORD kRetryMs = 5000;
constexpr int kAttempts = 4;

long retries = 0; // reported at the end: how often a hand had to try again

template <class Try>
void Retried(Try attempt, const char* what) {
    for (int i = 0; i < kAttempts; ++i) {
        if (attempt()) {
            return;
        }
        ++retries;
    }
    throw std::runtime_error(std::string("the console never ") + what);
}

// The first visible top-level window of the thread with this class.
HWND ThreadWindow(DWORD thread, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (IsWindowVisible(window) && lstrcmpW(name, search->className) == 0) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int ThreadWindowCount(DWORD thread) {
    int count = 0;
    EnumThreadWindows(
        thread, [](HWND, LPARAM data) -> BOOL { return ++*reinterpret_cast<int*>(data), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// --- Handles -----------------------------------------------------------------

struct HandleEntry {
    PVOID object;
    ULONG_PTR processId;
    ULONG_PTR handle;
    ULONG access;
    USHORT creatorBackTrace;
    USHORT objectType;
    ULONG attributes;
    ULONG reserved;
};

struct HandleList {
    ULONG_PTR count;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
constexpr ULONG kExtendedHandleInformation = 64;
constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);

using QueryObject = LONG(WINAPI*)(HANDLE, ULONG, PVOID, ULONG, PULONG);
constexpr ULONG kObjectNameInformation = 1;
constexpr ULONG kObjectTypeInformation = 2;

// An object's type or name as the system gives it (both begin with a
// UNICODE_STRING).
std::wstring ObjectText(HANDLE handle, ULONG what) {
    static const auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    alignas(8) char info[4096] = {};
    ULONG length = 0;
    if (query(handle, what, info, sizeof info, &length) < 0) {
        return L"?";
    }
    const auto* text = reinterpret_cast<const UNICODE_STRING*>(info);
    return text->Buffer == nullptr ? std::wstring() : std::wstring(text->Buffer, text->Length / 2);
}

// Wine's file dialog opens this key each time it is used and leaves it
// open: not the console's handle, so counted apart.
bool FileDialogMruKey(const std::wstring& type, const std::wstring& name) {
    static const std::wstring kMru = L"\\ComDlg32\\LastVisitedMRU";
    return type == L"Key" && name.size() >= kMru.size() &&
           name.compare(name.size() - kMru.size(), kMru.size(), kMru) == 0;
}

// The process's handles by type name (a copy of each is asked for its type),
// Wine's file dialog's keys under kFileDialogKeys; empty when the system
// gives no list.
constexpr const char* kFileDialogKeys = "file dialog MRU keys";

std::map<std::string, int> HandlesByType(HANDLE process, DWORD pid) {
    static const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<char> buffer(1 << 20);
    ULONG needed = 0;
    LONG status = 0;
    while ((status = query(kExtendedHandleInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), &needed)) == kLengthMismatch) {
        buffer.resize(buffer.size() * 2);
    }
    std::map<std::string, int> byType;
    if (status < 0) {
        return byType;
    }
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    for (ULONG_PTR i = 0; i < list->count; ++i) {
        if (list->entries[i].processId != pid) {
            continue;
        }
        HANDLE copy = nullptr;
        if (!DuplicateHandle(process, reinterpret_cast<HANDLE>(list->entries[i].handle),
                             GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            ++byType["?"];
            continue;
        }
        const std::wstring type = ObjectText(copy, kObjectTypeInformation);
        const bool mru = FileDialogMruKey(type, ObjectText(copy, kObjectNameInformation));
        CloseHandle(copy);
        const std::string typeName =
            type.empty() ? "unnamed" : std::string(type.begin(), type.end());
        ++byType[mru ? kFileDialogKeys : typeName];
    }
    return byType;
}

// --- Keys and the mouse --------------------------------------------------------

void Send(INPUT input) {
    if (SendInput(1, &input, sizeof input) != 1) {
        throw std::runtime_error("SendInput failed: " + std::to_string(GetLastError()));
    }
}

void Key(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    Send(input);
}

void Tap(WORD virtualKey) {
    Key(virtualKey, true);
    Key(virtualKey, false);
}

void TypeUnicode(wchar_t c) {
    for (const DWORD flags :
         {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = c;
        input.ki.dwFlags = flags;
        Send(input);
    }
}

// Each character through the key that makes it on the current layout, with
// Shift where it needs one, as a hand types it; one the layout has no key
// for goes in as the character itself.
void Type(const std::wstring& text) {
    for (const wchar_t c : text) {
        const SHORT scan = VkKeyScanW(c);
        if (scan == -1) {
            TypeUnicode(c);
            continue;
        }
        const bool shift = (scan & 0x100) != 0;
        if (shift) {
            Key(VK_SHIFT, true);
        }
        Tap(static_cast<WORD>(scan & 0xFF));
        if (shift) {
            Key(VK_SHIFT, false);
        }
    }
}

// Clicks `clicks` times at a point `fromLeft` pixels into the window, half
// way down (its middle when fromLeft is negative).
void Click(HWND window, int clicks, int fromLeft = -1) {
    RECT rect{};
    GetWindowRect(window, &rect);
    if (fromLeft >= 0) {
        rect.right = rect.left + 2 * fromLeft;
    }
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = ((rect.left + rect.right) / 2) * 65535 / width;
    move.mi.dy = ((rect.top + rect.bottom) / 2) * 65535 / height;
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(move);
    for (int i = 0; i < clicks; ++i) {
        for (const DWORD flags : {DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}}) {
            INPUT button{};
            button.type = INPUT_MOUSE;
            button.mi.dwFlags = flags;
            Send(button);
        }
    }
}

// --- The console ---------------------------------------------------------------

// The box's text length, asked of the box itself: GetWindowTextLength
// reads only the caption the system keeps for another process's window.
int BoxLength(HWND box) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kWaitLimitMs, &length);
    return static_cast<int>(length);
}

HWND FocusOf(DWORD thread) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

bool KeysReachBox(const Console& console) {
    return GetForegroundWindow() == console.window && FocusOf(console.thread) == console.box;
}

// A hand clicks into the box when its keys would go elsewhere. Wine moves the
// activation a moment after a window closes or shows again, so the keys
// reach the box only once that has held for a little while.
void Focus(const Console& console) {
    WaitUntil(
        [&] {
            if (KeysReachBox(console)) {
                Sleep(30);
                return KeysReachBox(console);
            }
            SetForegroundWindow(console.window);
            Sleep(10);
            if (GetForegroundWindow() == console.window) {
                Click(console.box, 1);
            }
            return false;
        },
        "took the focus");
}

// Enter, then wait until the console has run the line and emptied its box;
// a message box with a result is read and closed with Enter, as a person
// closes it.
std::wstring BoxText(HWND box) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(box, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        kWaitLimitMs, &copied);
    return text;
}

std::string Utf8(const wchar_t* text) {
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// Where the keys go and what the box holds, for a failure's message.
std::string KeyboardState(const Console& console) {
    const HWND foreground = GetForegroundWindow();
    wchar_t name[64] = {};
    GetClassNameW(foreground, name, 64);
    const HWND focus = FocusOf(console.thread);
    return "the box holds \"" + Utf8(BoxText(console.box).c_str()) +
           "\", the foreground window is " +
           (foreground == nullptr ? std::string("none") : Utf8(name)) + ", the focus is " +
           (focus == console.box ? "in the box"
            : focus == nullptr   ? "nowhere"
                                 : "elsewhere");
}

// Backspace from the end until the box is empty.
void EraseBox(const Console& console) {
    Tap(VK_END);
    for (int i = BoxLength(console.box); i > 0; --i) {
        Tap(VK_BACK);
    }
}

// The line typed into the box, over whatever a lost key left there.
void TypeIntoBox(const Console& console, const std::wstring& line) {
    Retried(
        [&] {
            Focus(console);
            if (BoxText(console.box) == line) {
                return true;
            }
            EraseBox(console);
            Type(line);
            return Within(kRetryMs, [&] { return BoxText(console.box) == line; });
        },
        "took the typed line");
}

// A message box, read and closed with Enter as a person closes it.
void CloseMessage(HWND shown) {
    Retried(
        [&] {
            SetForegroundWindow(shown);
            if (!Within(kRetryMs, [&] { return GetForegroundWindow() == shown; })) {
                return false;
            }
            Tap(VK_RETURN);
            return Within(kRetryMs, [&] { return IsWindow(shown) == FALSE; });
        },
        "closed its message");
}

// Enter, then wait until the console has run the line and emptied its box;
// a message box with a result is closed.
void RunTheBox(const Console& console) {
    HWND shown = nullptr;
    Retried(
        [&] {
            Focus(console);
            Tap(VK_RETURN);
            return Within(kRetryMs, [&] {
                shown = ThreadWindow(console.thread, L"#32770");
                return shown != nullptr || BoxLength(console.box) == 0;
            });
        },
        "ran a line");
    if (shown != nullptr) {
        CloseMessage(shown);
        WaitUntil([&] { return BoxLength(console.box) == 0; }, "emptied its box");
    }
}

void Submit(const Console& console, const std::wstring& line) {
    TypeIntoBox(console, line);
    RunTheBox(console);
}

void RecallAndRun(const Console& console) {
    Retried(
        [&] {
            Focus(console);
            Tap(VK_UP);
            return Within(kRetryMs, [&] { return BoxLength(console.box) > 0; });
        },
        "recalled a line");
    RunTheBox(console);
}

// A command word's completion, taken back key by key.
void CompleteAndErase(const Console& console, const std::wstring& start) {
    Retried(
        [&] {
            Focus(console);
            EraseBox(console);
            Type(start);
            return Within(kRetryMs,
                          [&] { return BoxLength(console.box) > static_cast<int>(start.size()); });
        },
        "completed a word");
    Retried(
        [&] {
            Focus(console);
            EraseBox(console);
            return Within(kRetryMs, [&] { return BoxLength(console.box) == 0; });
        },
        "erased a word");
}

void CollapseAndRestore(const Console& console) {
    Submit(console, L"!hide");
    WaitUntil([&] { return !IsWindowVisible(console.box); }, "collapsed");
    // The collapsed look keeps the skin's left end.
    Retried(
        [&] {
            Click(console.window, 2, 12);
            return Within(kRetryMs, [&] { return IsWindowVisible(console.box) != FALSE; });
        },
        "restored");
}

// A window the line opens, closed again the way `close` does it once it is
// the foreground window.
template <class Close>
void OpenAndClose(const Console& console, const std::wstring& line, const wchar_t* className,
                  Close close) {
    TypeIntoBox(console, line);
    HWND window = nullptr;
    Retried(
        [&] {
            Focus(console);
            Tap(VK_RETURN);
            return Within(kRetryMs, [&] {
                return (window = ThreadWindow(console.thread, className)) != nullptr;
            });
        },
        "opened its window");
    Retried(
        [&] {
            SetForegroundWindow(window);
            if (!Within(kRetryMs, [&] { return GetForegroundWindow() == window; })) {
                return false;
            }
            close(window);
            return Within(kRetryMs, [&] { return IsWindowVisible(window) == FALSE; });
        },
        "closed its window");
    WaitUntil([&] { return BoxLength(console.box) == 0; }, "emptied its box");
}

void CloseWithAltF4(HWND) {
    Key(VK_MENU, true);
    Tap(VK_F4);
    Key(VK_MENU, false);
}

void PressEscape(HWND) {
    Tap(VK_ESCAPE);
}

// The file dialog takes the skin's full path in its name box; the console
// then shows in the skin's window again.
void ReloadSkin(Console& console, const std::wstring& skin) {
    OpenAndClose(console, L"!loadskin", L"#32770", [&](HWND) {
        Type(skin);
        Tap(VK_RETURN);
    });
    WaitUntil(
        [&] {
            console.window = ThreadWindow(console.thread, L"BrindlecotConsole");
            return console.window != nullptr;
        },
        "showed the skin again");
    console.box = FindWindowExW(console.window, nullptr, L"Edit", nullptr);
}

using brindlecot::soak::LineKind;
using brindlecot::soak::Logging;

struct Options {
    std::wstring program;
    std::wstring skin;
    long lines = 10000;
    long warmup = 500;
    Logging logging = Logging::Off;
    std::optional<LineKind> only = std::nullopt;
    bool check = false;
    long maxGrowthKb = 1024;
};

std::wstring Wide(std::string_view text) {
    return {text.begin(), text.end()};
}

void RunLine(Console& console, long number, const Options& options) {
    switch (brindlecot::soak::KindOfLine(number, options.logging, options.only)) {
    case LineKind::Expression:
        return Submit(console, L"#" + std::to_wstring(number % 97) + L"*(3+" +
                                   std::to_wstring(number % 11) + L")");
    case LineKind::Completion:
        return CompleteAndErase(console, Wide(brindlecot::soak::CompletionStart(number)));
    case LineKind::Recall:
        return RecallAndRun(console);
    case LineKind::Launch:
        return Submit(console, L"!soak");
    case LineKind::Collapse:
        return CollapseAndRestore(console);
    case LineKind::LaunchEditor:
        return OpenAndClose(console, L"!newlaunch", L"BrindlecotLaunchEditor", PressEscape);
    case LineKind::Skin:
        return ReloadSkin(console, options.skin);
    case LineKind::Log:
        return OpenAndClose(console, L"!openlog", L"BrindlecotLog", CloseWithAltF4);
    }
}

// --- Settings ------------------------------------------------------------------

constexpr const wchar_t* kProgramKey = L"Software\\Brindlecot";

bool CopyKey(const std::wstring& from, const std::wstring& to) {
    HKEY source = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS) {
        return false;
    }
    HKEY target = nullptr;
    const bool copied =
        RegCreateKeyExW(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &target, nullptr) == ERROR_SUCCESS &&
        RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
    if (target != nullptr) {
        RegCloseKey(target);
    }
    RegCloseKey(source);
    return copied;
}

// The console's settings for the run, in place of the user's, which come
// back when the run ends.
class SoakSettings {
public:
    explicit SoakSettings(const Options& options)
        : aside_(std::wstring(kProgramKey) + L" soak " + std::to_wstring(GetCurrentProcessId())) {
        saved_ = CopyKey(kProgramKey, aside_);
        RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
        const std::size_t slash = options.skin.find_last_of(L'\\');
        Remember(L"Skin", L"Dir", options.skin.substr(0, slash + 1));
        Remember(L"Skin", L"Name", options.skin.substr(slash + 1));
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        Remember(L"Launch0", L"Name", L"soak");
        Remember(L"Launch0", L"Path", std::wstring(L"\"") + self + L"\" --exit");
        Remember(L"Settings", L"LogCommands", options.logging == Logging::On ? L"True" : L"False");
    }
    ~SoakSettings() {
        RegDeleteTreeW(HKEY_CURRENT_USER, kProgramKey);
        if (saved_) {
            CopyKey(aside_, kProgramKey);
            RegDeleteTreeW(HKEY_CURRENT_USER, aside_.c_str());
        }
    }
    SoakSettings(const SoakSettings&) = delete;
    SoakSettings& operator=(const SoakSettings&) = delete;

private:
    static void Remember(const wchar_t* section, const wchar_t* key, const std::wstring& value) {
        const std::wstring path = std::wstring(kProgramKey) + L"\\" + section;
        RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), key, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    std::wstring aside_;
    bool saved_ = false;
};

// --- Running and measuring -------------------------------------------------------

Console Start(const std::wstring& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        throw std::runtime_error("the console did not start");
    }
    CloseHandle(started.hThread);
    Console console{started.dwProcessId, started.dwThreadId, started.hProcess, nullptr, nullptr};
    WaitUntil(
        [&] {
            return (console.window = ThreadWindow(console.thread, L"BrindlecotConsole")) != nullptr;
        },
        "showed its window");
    console.box = FindWindowExW(console.window, nullptr, L"Edit", nullptr);
    if (console.box == nullptr) {
        throw std::runtime_error("the console has no command box");
    }
    return console;
}

// What the console holds of the system at one moment.
struct Holdings {
    long workingSetKb = 0;
    std::map<std::string, int> handles; // by type
    int windows = 0;
    int HandleTotal() const {
        int total = 0;
        for (const auto& [type, count] : handles) {
            total += type == kFileDialogKeys ? 0 : count;
        }
        return total;
    }
    std::map<std::string, int> ConsoleHandles() const {
        std::map<std::string, int> own = handles;
        own.erase(kFileDialogKeys);
        return own;
    }
    bool SameCounts(const Holdings& other) const {
        return ConsoleHandles() == other.ConsoleHandles() && windows == other.windows;
    }
};

Holdings Measure(const Console& console) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(console.process, &memory, sizeof memory);
    return {static_cast<long>(memory.WorkingSetSize / 1024),
            HandlesByType(console.process, console.pid), ThreadWindowCount(console.thread)};
}

void Print(const char* when, long lines, const Holdings& held, const Console& console) {
    DWORD handleCount = 0;
    GetProcessHandleCount(console.process, &handleCount);
    std::string types;
    for (const auto& [type, count] : held.handles) {
        types += " " + type + " " + std::to_string(count);
    }
    std::printf("after %ld %s working set %ld kB, handles %d (by type:%s), windows %d"
                " (GetGuiResources GDI %lu USER %lu, GetProcessHandleCount %lu)\n",
                lines, when, held.workingSetKb, held.HandleTotal(), types.c_str(), held.windows,
                GetGuiResources(console.process, GR_GDIOBJECTS),
                GetGuiResources(console.process, GR_USEROBJECTS), handleCount);
    std::fflush(stdout);
}

// After the steps, a moment for the console's timers and deferred work; at
// the end the counts may take a little longer to come back.
Holdings Settled(const Console& console) {
    Sleep(500);
    return Measure(console);
}

Holdings SettledBackAt(const Console& console, const Holdings& start) {
    Holdings now = Settled(console);
    const ULONGLONG end = GetTickCount64() + kWaitLimitMs;
    while (!now.SameCounts(start) && GetTickCount64() < end) {
        Sleep(50);
        now = Measure(console);
    }
    return now;
}

int Soak(const Options& options) {
    const SoakSettings settings(options);
    Console console = Start(options.program);
    long line = 0;
    const ULONGLONG started = GetTickCount64();
    try {
        for (; line < options.warmup; ++line) {
            RunLine(console, line, options);
        }
        const Holdings warm = Settled(console);
        Print("lines to warm up:", options.warmup, warm, console);
        for (; line < options.warmup + options.lines; ++line) {
            RunLine(console, line, options);
            const long done = line + 1 - options.warmup;
            if (done % brindlecot::soak::kProgressLines == 0 && done < options.lines) {
                std::printf("after %ld lines more: working set %ld kB\n", done,
                            Measure(console).workingSetKb);
                std::fflush(stdout);
            }
        }
        const Holdings end = SettledBackAt(console, warm);
        Print("lines more:      ", options.lines, end, console);
        const long growth = end.workingSetKb - warm.workingSetKb;
        std::printf("working set grew by %ld kB; %llu s in all; %ld keys or clicks tried again\n",
                    growth, (GetTickCount64() - started) / 1000, retries);
        if (options.check && (growth > options.maxGrowthKb || !end.SameCounts(warm))) {
            std::printf("FAILED: more than %ld kB, or the counts did not come back\n",
                        options.maxGrowthKb);
            TerminateProcess(console.process, 1);
            return 1;
        }
        Submit(console, L"!quit");
    } catch (const std::exception& error) {
        std::printf("FAILED at line %ld: %s; %s\n", line, error.what(),
                    KeyboardState(console).c_str());
        TerminateProcess(console.process, 1);
        return 1;
    }
    WaitForSingleObject(console.process, kWaitLimitMs);
    CloseHandle(console.process);
    return 0;
}

Options ParseOptions(int argc, wchar_t** argv) {
    if (argc < 3) {
        throw std::invalid_argument("usage: soak_win32.exe PROGRAM SKIN [--lines N] [--warmup N] "
                                    "[--log] [--check] [--max-growth-kb K] [--only KIND]");
    }
    // Paths as Windows writes them: the file dialog and the settings split
    // them at backslashes.
    const auto windowsPath = [](std::wstring path) {
        std::replace(path.begin(), path.end(), L'/', L'\\');
        return path;
    };
    Options options{windowsPath(argv[1]), windowsPath(argv[2])};
    for (int i = 3; i < argc; ++i) {
        const std::wstring flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == L"--lines" && hasValue) {
            options.lines = std::wcstol(argv[++i], nullptr, 10);
        } else if (flag == L"--warmup" && hasValue) {
            options.warmup = std::wcstol(argv[++i], nullptr, 10);
        } else if (flag == L"--max-growth-kb" && hasValue) {
            options.maxGrowthKb = std::wcstol(argv[++i], nullptr, 10);
        } else if (flag == L"--log") {
            options.logging = Logging::On;
        } else if (flag == L"--check") {
            options.check = true;
        } else if (flag == L"--only" && hasValue) {
            options.only = brindlecot::soak::LineKindNamed(Utf8(argv[++i]));
            if (!options.only) {
                throw std::invalid_argument("unknown line kind");
            }
        } else {
            throw std::invalid_argument("unknown option");
        }
    }
    return options;
}

} // namespace

int main() {
    // Wide arguments, whatever the C runtime's entry point.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc >= 2 && std::wstring(argv[1]) == L"--exit") {
        return 0; // the harmless program the console launches
    }
    try {
        return Soak(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
