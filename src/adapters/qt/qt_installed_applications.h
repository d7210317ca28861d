#pragma once

#include "adapters/common/desktop_applications.h"
#include "adapters/qt/qt_process_starter.h"
#include "ports/installed_applications.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brindlecot::qt {

// The applications of the desktop entries in the applications folders of
// the XDG data folders (see GatherDesktopApplications), gathered on a
// thread of their own from the event loop's first turn after Watch, and
// again once the folders have been quiet for a moment after a change. Each
// starts from its Exec line, with no shell between (see DesktopStartOf).
// Until then it costs nothing: a console that lists no applications makes
// one all the same.
class QtInstalledApplications final : public QObject, public InstalledApplications {
public:
    // The folders, the desktop and the language as the environment names
    // them, read when first needed.
    explicit QtInstalledApplications(ProcessStarter& starter);
    QtInstalledApplications(ProcessStarter& starter, std::vector<std::string> folders,
                            DesktopSession session);
    ~QtInstalledApplications() override;
    QtInstalledApplications(const QtInstalledApplications&) = delete;
    QtInstalledApplications& operator=(const QtInstalledApplications&) = delete;

    void Watch(Found found) override;
    ShellResult Open(const Application& application) override;

    // Hears the size of each list handed on (the test probe does).
    void OnListed(std::function<void(std::size_t)> listed) { listed_ = std::move(listed); }

private:
    void ReadEnvironmentOnce();
    void Start();
    void Gather();
    void Gathered(GatheredApplications gathered);
    void WatchFolders(const std::vector<std::string>& folders);
    void FolderChanged(const QString& folder);

    ProcessStarter& starter_;
    bool fromEnvironment_ = false; // folders_ and session_ are still to be read
    std::vector<std::string> folders_;
    DesktopSession session_;
    Found found_;
    std::function<void(std::size_t)> listed_;
    std::thread gathering_; // joinable until its list has been handed on
    bool gatherAgain_ = false;
    std::unique_ptr<QFileSystemWatcher> watcher_; // once started
    QTimer settle_;
};

} // namespace brindlecot::qt
