/*
 * Supplies the per-user folder that holds the program's files, and copies one file to a new name
 * there, refusing to replace an existing file. Failures are returned as text; success is an empty
 * string.
 */
#include "adapters/qt/qt_user_files.h"

#include "ports/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace brindlecot::qt {

namespace {

QString PathOf(std::string_view path) {
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

} // namespace

std::string QtUserFiles::Folder() const {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The folder is built as text and need not exist yet.
    return (config + QLatin1Char('/') + PathOf(kApplicationName)).toStdString();
}

std::string QtUserFiles::CopyToNewFile(std::string_view from, std::string_view to) {
    const QString source = PathOf(from);
    const QString target = PathOf(to);
    if (!QFileInfo(source).isFile()) {
        return "there is no file " + std::string(from) + " to copy";
    }
    // An existing target of any kind, file or folder, is refused before anything is created.
    if (QFileInfo::exists(target)) {
        return "a file of that name is already there";
    }
    const QString folder = QFileInfo(target).absolutePath();
    // mkpath also succeeds when the folder is already there, and it makes every missing parent.
    if (!QDir().mkpath(folder)) {
        return "could not make the folder " + folder.toStdString();
    }
    QFile file(source);
    if (!file.copy(target)) {
        // Qt's own description of why the copy failed is what reaches the caller.
        return file.errorString().toStdString();
    }
    return {};
}

} // namespace brindlecot::qt
