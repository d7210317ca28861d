/*
 * Watches Start menu folders, or folders given at construction, on a worker thread. Each gathered
 * list of shortcuts reaches the caller on the thread that owns a hidden message-only window. The
 * worker gathers once, then after each burst of changes. Each time, it stores the newest list
 * under a mutex and posts a message, and the window's handler takes that list and calls the Found
 * callback. Destruction signals the stop event and joins the worker before the window and the
 * event are released.
 */
#include "adapters/win32/win32_installed_applications.h"

#include "adapters/common/start_menu_shortcuts.h"
#include "adapters/win32/win32_shell.h"
#include "adapters/win32/win32_text.h"
#include "adapters/win32/win32_window_proc.h"

#include <shlobj.h>

#include <utility>

namespace brindlecot::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"BrindlecotApplications";
constexpr UINT kListMessage = WM_APP + 1;
constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

std::vector<std::string> StartMenuFolders() {
    std::vector<std::string> folders;
    for (const int folder : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) {
            folders.push_back(Utf8FromWide(path));
        }
    }
    return folders;
}

enum class Wake { Stop, Change, Quiet };

// Waits for the stop event (the first handle) or a change in a folder,
// which is then watched for again.
Wake WaitForChange(const std::vector<HANDLE>& waits, DWORD milliseconds) {
    const DWORD woken =
        WaitForMultipleObjects(static_cast<DWORD>(waits.size()), waits.data(), FALSE, milliseconds);
    if (woken == WAIT_TIMEOUT) {
        return Wake::Quiet;
    }
    // Index 0 is the stop event, so only later indices are folder changes, re-armed before
    // returning; a failed wait also reads as Stop.
    if (woken > WAIT_OBJECT_0 && woken < WAIT_OBJECT_0 + waits.size()) {
        FindNextChangeNotification(waits[woken - WAIT_OBJECT_0]);
        return Wake::Change;
    }
    return Wake::Stop;
}

} // namespace

// Watches the current user's and all users' Start menu program folders, which are found on the
// worker thread.
Win32InstalledApplications::Win32InstalledApplications() : startMenu_(true) {}

Win32InstalledApplications::Win32InstalledApplications(std::vector<std::string> folders)
    : folders_(std::move(folders)) {}

Win32InstalledApplications::~Win32InstalledApplications() {
    // The worker is stopped and joined before the window it posts to is destroyed.
    if (watching_.joinable()) {
        SetEvent(stop_);
        watching_.join();
    }
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (stop_ != nullptr) {
        CloseHandle(stop_);
    }
}

void Win32InstalledApplications::Watch(Found found) {
    found_ = std::move(found);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterOwnedWindowClass<Win32InstalledApplications>(instance, kWindowClass, 0, nullptr,
                                                         "applications' message window");
    CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    // Manual reset, so once set it stays signalled for every later wait, including those inside
    // the settle loop.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A failed window or event starts no thread, and then no list is ever delivered.
    if (window_ != nullptr && stop_ != nullptr) {
        watching_ = std::thread([this] { WatchFolders(); });
    }
}

// The folders are watched before the first gathering, so that no change
// made while it reads them is missed.
void Win32InstalledApplications::WatchFolders() {
    if (startMenu_) {
        folders_ = StartMenuFolders();
    }
    std::vector<HANDLE> waits{stop_};
    for (const std::string& folder : folders_) {
        const HANDLE change =
            FindFirstChangeNotificationW(WideFromUtf8(folder).c_str(), TRUE, kChanges);
        if (change != INVALID_HANDLE_VALUE) {
            waits.push_back(change);
        }
    }
    HandOn(GatherShortcuts(folders_));
    // Changes keep being absorbed until one settle period passes without any, so a burst of file
    // operations leads to a single gathering.
    const auto settle = static_cast<DWORD>(kApplicationFoldersSettle.count());
    while (WaitForChange(waits, INFINITE) == Wake::Change) {
        Wake wake = Wake::Change;
        while (wake == Wake::Change) {
            wake = WaitForChange(waits, settle);
        }
        if (wake == Wake::Stop) {
            // A stop during settling ends the loop without gathering again.
            break;
        }
        HandOn(GatherShortcuts(folders_));
    }
    // Index 0 is the stop event, which the destructor closes.
    for (std::size_t i = 1; i < waits.size(); ++i) {
        FindCloseChangeNotification(waits[i]);
    }
}

// Only the newest list counts: one gathered before the last was handed on
// replaces it.
void Win32InstalledApplications::HandOn(GatheredApplications gathered) {
    {
        const std::lock_guard lock(mutex_);
        latest_ = std::move(gathered.applications);
    }
    PostMessageW(window_, kListMessage, 0, 0);
}

LRESULT Win32InstalledApplications::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kListMessage) {
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    std::optional<std::vector<Application>> list;
    {
        const std::lock_guard lock(mutex_);
        // Taking the list empties the slot, so a second message posted before this one ran finds
        // nothing and calls no one.
        list = std::exchange(latest_, std::nullopt);
    }
    if (list) {
        found_(std::move(*list));
    }
    return 0;
}

ShellResult Win32InstalledApplications::Open(const Application& application) {
    // com_ is created on the first open only and kept for later ones, before the shell is asked to
    // run the shortcut.
    if (!com_) {
        com_.emplace();
    }
    return RunThroughShell(nullptr, application.location, "");
}

} // namespace brindlecot::win32
