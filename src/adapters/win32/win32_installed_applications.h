#pragma once

#include "adapters/common/application_files.h"
#include "adapters/win32/win32_com.h"
#include "ports/installed_applications.h"

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace brindlecot::win32 {

// The shortcuts of the Start menu's Programs folders (see GatherShortcuts),
// gathered on a thread of their own that then watches the folders and
// gathers again once they have been quiet for a moment after a change. The
// lists reach the console's thread through a message-only window. Each
// application starts by opening its shortcut through the shell, as Explorer
// does.
class Win32InstalledApplications final : public InstalledApplications {
public:
    // The user's Programs folder, then all users', asked for by the
    // watching thread: until Watch it costs nothing.
    Win32InstalledApplications();
    explicit Win32InstalledApplications(std::vector<std::string> folders);
    ~Win32InstalledApplications() override;
    Win32InstalledApplications(const Win32InstalledApplications&) = delete;
    Win32InstalledApplications& operator=(const Win32InstalledApplications&) = delete;

    void Watch(Found found) override;
    ShellResult Open(const Application& application) override;

private:
    template <class Owner>
    friend LRESULT CALLBACK RouteToOwner(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND window) { window_ = window; }
    void Detach() { window_ = nullptr; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void WatchFolders(); // the watching thread
    void HandOn(GatheredApplications gathered);

    bool startMenu_ = false;           // folders_ are the Start menu's, still to be asked for
    std::vector<std::string> folders_; // the watching thread's once it runs
    Found found_;
    HWND window_ = nullptr;
    HANDLE stop_ = nullptr;
    std::thread watching_;
    std::mutex mutex_;
    std::optional<std::vector<Application>> latest_; // gathered, not yet handed on
    std::optional<ComApartment> com_;                // from the first start on
};

} // namespace brindlecot::win32
