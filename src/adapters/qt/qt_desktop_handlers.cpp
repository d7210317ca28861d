/*
 * Finds the command of the desktop's default application for a MIME type. CommandFor chains three
 * steps: the DefaultQuery (xdg-mime by default) names a desktop file, DesktopFileOf finds that
 * file in the applications folders in order, and DesktopEntryCommand turns the file's text into a
 * command. Any step that finds nothing ends the chain with no command.
 */
#include "adapters/qt/qt_desktop_handlers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace brindlecot::qt {

namespace {

// Five seconds, used twice: once to wait for xdg-mime to answer, and once more to wait for it to
// end after it has been killed.
constexpr int kQueryTimeoutMs = 5000;

// A desktop file in a subfolder has the folder in its name: the file
// "kde/foo.desktop" is "kde-foo.desktop".
QString FindInSubfolders(const QString& folder, const QString& desktopId) {
    // Relative paths are taken from the searched folder, so a match inside "kde" gives
    // "kde/foo.desktop", which becomes "kde-foo.desktop".
    const QDir root(folder);
    QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')) == desktopId) {
            return path;
        }
    }
    // An empty path means no file matched; DesktopFileOf checks for that with isEmpty.
    return {};
}

} // namespace

// The real xdg-mime query and the XDG folders; the other constructor lets both be replaced.
DesktopHandlers::DesktopHandlers() : DesktopHandlers(QueryXdgMimeDefault, ApplicationFolders()) {}

DesktopHandlers::DesktopHandlers(DefaultQuery query, std::vector<std::string> applicationFolders)
    : query_(std::move(query)), folders_(std::move(applicationFolders)) {}

std::optional<std::string> DesktopHandlers::CommandFor(const std::string& mimeType,
                                                       FileArgument file) const {
    // An empty answer from the query fails the ".desktop" check in DesktopFileOf, so it gives no
    // command here.
    const std::optional<std::string> path = DesktopFileOf(query_(mimeType));
    if (!path) {
        return std::nullopt;
    }
    QFile entry(QString::fromStdString(*path));
    if (!entry.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return DesktopEntryCommand(entry.readAll().toStdString(), file);
}

// The first folder that holds the file wins, as the user's own folder comes
// first.
std::optional<std::string> DesktopHandlers::DesktopFileOf(const std::string& desktopId) const {
    const QString id = QString::fromStdString(desktopId);
    // A name with "/" is refused, so the id can never reach outside the folders being searched.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/'))) {
        return std::nullopt;
    }
    for (const std::string& folder : folders_) {
        const QString directory = QString::fromStdString(folder);
        // Inside each folder, the file directly in it is tried before the walk through its
        // subfolders.
        if (const QString direct = directory + QLatin1Char('/') + id; QFile::exists(direct)) {
            return direct.toStdString();
        }
        if (const QString nested = FindInSubfolders(directory, id); !nested.isEmpty()) {
            return nested.toStdString();
        }
    }
    return std::nullopt;
}

std::string QueryXdgMimeDefault(const std::string& mimeType) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QString::fromStdString(mimeType)});
    // Closing its input means xdg-mime never waits to read.
    query.closeWriteChannel();
    // A start that fails, a crash, a nonzero exit code or a timeout all give "". The process is
    // killed and waited for so that it does not outlive the call.
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    // One name is expected; a list separated by ";" gives its first.
    const QString answer = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // A newline ends the name too: "a.desktop;b.desktop\n" gives "a.desktop".
    return answer.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('\n'), 0, 0).toStdString();
}

// The order is the one QStandardPaths gives, and DesktopFileOf relies on it for its first-match
// rule.
std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        folders.push_back(folder.toStdString());
    }
    return folders;
}

} // namespace brindlecot::qt
