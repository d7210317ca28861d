/*
 * Keeps the list of installed desktop applications current and starts them. Watch defers Start to
 * the event loop. Start builds a folder watcher and gathers the applications on a worker thread,
 * and the result comes back to this object's thread in Gathered, which calls found_ and re-arms
 * the watcher. Folder changes restart a single-shot settle timer that gathers again. The default
 * constructor reads the folders and session from the process environment once, at the first Start
 * or Open.
 */
#include "adapters/qt/qt_installed_applications.h"

#include "adapters/qt/qt_desktop_handlers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>
#include <utility>

namespace brindlecot::qt {

namespace {

// The session is worked out from environment variables and from which programs FindExecutable can
// see on the search path.
DesktopSession SessionOfProcess() {
    return SessionFromEnvironment(
        [](const char* name) { return qEnvironmentVariable(name).toStdString(); },
        [](const std::string& program) { return !FindExecutable(program).empty(); });
}

} // namespace

QtInstalledApplications::QtInstalledApplications(ProcessStarter& starter)
    : QtInstalledApplications(starter, {}, {}) {
    // Setting this flag makes ReadEnvironmentOnce fill folders_ and session_ later, not during
    // construction.
    fromEnvironment_ = true;
}

QtInstalledApplications::QtInstalledApplications(ProcessStarter& starter,
                                                 std::vector<std::string> folders,
                                                 DesktopSession session)
    : starter_(starter), folders_(std::move(folders)), session_(std::move(session)) {
    // Each folder change restarts the timer, so a burst of changes leads to one gathering,
    // kApplicationFoldersSettle after the last change.
    settle_.setSingleShot(true);
    settle_.setInterval(kApplicationFoldersSettle);
    connect(&settle_, &QTimer::timeout, this, [this] { Gather(); });
}

QtInstalledApplications::~QtInstalledApplications() {
    // Waits for a gathering still running on the worker thread, since that thread uses this
    // object's members.
    if (gathering_.joinable()) {
        gathering_.join();
    }
}

void QtInstalledApplications::ReadEnvironmentOnce() {
    // exchange clears the flag, so the environment is read by whichever of Start and Open comes
    // first, and by neither one again.
    if (std::exchange(fromEnvironment_, false)) {
        folders_ = ApplicationFolders();
        session_ = SessionOfProcess();
    }
}

// By the event loop's first turn the console's window is on its way to the
// screen: nothing here delays it.
void QtInstalledApplications::Watch(Found found) {
    found_ = std::move(found);
    QTimer::singleShot(0, this, [this] { Start(); });
}

void QtInstalledApplications::Start() {
    ReadEnvironmentOnce();
    // The watcher exists only from here on, and WatchFolders and the folder-change handler rely on
    // it.
    watcher_ = std::make_unique<QFileSystemWatcher>();
    connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& folder) { FolderChanged(folder); });
    Gather();
}

// One gathering at a time: a change meanwhile asks for another afterwards.
void QtInstalledApplications::Gather() {
    // The thread stays joinable until Gathered joins it, so this also covers a result that has not
    // yet been delivered.
    if (gathering_.joinable()) {
        gatherAgain_ = true;
        return;
    }
    gathering_ = std::thread([this] {
        // The worker reads folders_ and session_ while the event loop thread keeps running.
        auto gathered =
            std::make_shared<GatheredApplications>(GatherDesktopApplications(folders_, session_));
        // The result is passed in a shared_ptr so the queued call can carry it to this object's
        // thread, where Gathered runs.
        QMetaObject::invokeMethod(
            this, [this, gathered] { Gathered(std::move(*gathered)); }, Qt::QueuedConnection);
    });
}

void QtInstalledApplications::Gathered(GatheredApplications gathered) {
    // The worker's last step was to post this call, so the join does not wait for long.
    gathering_.join();
    WatchFolders(gathered.folders);
    // listed_ is optional. When it is set, it receives the count before found_ receives the list.
    if (listed_) {
        listed_(gathered.applications.size());
    }
    found_(std::move(gathered.applications));
    // One extra gathering covers any number of changes that arrived while this one ran.
    if (std::exchange(gatherAgain_, false)) {
        Gather();
    }
}

// Each folder read, and for an applications folder that is not there the
// folder that would hold it, so that its making is seen.
void QtInstalledApplications::WatchFolders(const std::vector<std::string>& folders) {
    if (const QStringList watched = watcher_->directories(); !watched.isEmpty()) {
        // Removing every old path first means folders that are no longer read stop being watched.
        watcher_->removePaths(watched);
    }
    QStringList paths;
    for (const std::string& folder : folders) {
        paths.append(QString::fromStdString(folder));
    }
    for (const std::string& folder : folders_) {
        const QFileInfo applications(QString::fromStdString(folder));
        // Only a missing applications folder whose parent exists gets its parent watched. If both
        // are missing, nothing is watched for it.
        if (!applications.exists() && applications.dir().exists()) {
            paths.append(applications.dir().path());
        }
    }
    // A parent that was also read as a folder itself would otherwise be added twice.
    paths.removeDuplicates();
    if (!paths.isEmpty()) {
        watcher_->addPaths(paths);
    }
}

// A folder watched only for the making of a missing applications folder
// changes for other reasons too, which do not count.
void QtInstalledApplications::FolderChanged(const QString& folder) {
    for (const std::string& applications : folders_) {
        const QFileInfo wanted(QString::fromStdString(applications));
        // A change in the parent is ignored while the applications folder is still missing. Once
        // the folder appears, the same event starts the timer.
        if (wanted.dir().path() == folder && !wanted.exists()) {
            return;
        }
    }
    settle_.start();
}

ShellResult QtInstalledApplications::Open(const Application& application) {
    ReadEnvironmentOnce();
    DesktopStart start = DesktopStartOf(application.location, session_);
    // The error from DesktopStartOf goes back to the caller unchanged, and nothing is started.
    if (!start.error.empty()) {
        return {false, std::move(start.error)};
    }
    // Relies on the start having at least one argument when there is no error: the first is the
    // program, and the rest are passed to it.
    const std::string program = start.arguments.front();
    start.arguments.erase(start.arguments.begin());
    std::string error = starter_.StartDetached(program, start.arguments);
    // The starter signals success with an empty error string.
    return {error.empty(), std::move(error)};
}

} // namespace brindlecot::qt
