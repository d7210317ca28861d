/*
 * Starts programs detached through QProcess, checking first that a bare name is found on the
 * search path. On failure it trims QProcess's error so that only the reason is left.
 */
#include "adapters/qt/qt_process_starter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace brindlecot::qt {

namespace {

QStringList QtList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        list.append(QString::fromStdString(text));
    }
    return list;
}

// QProcess names the system call that failed ("execv: Permission denied");
// the user wants only the reason.
std::string ReasonOf(const QProcess& process) {
    QString reason = process.errorString();
    // Only the first ": " counts: "execv: Permission denied" becomes "Permission denied", and a
    // message without one stays whole.
    if (const qsizetype colon = reason.indexOf(QLatin1String(": ")); colon >= 0) {
        reason.remove(0, colon + 2);
    }
    return reason.toStdString();
}

} // namespace

std::string FindExecutable(const std::string& program) {
    const QString name = QString::fromStdString(program);
    if (name.isEmpty()) {
        return {};
    }
    // A name with a slash is a path, relative or absolute, and is taken as it is rather than
    // searched for.
    if (!name.contains(QLatin1Char('/'))) {
        return QStandardPaths::findExecutable(name).toStdString();
    }
    const QFileInfo file(name);
    return file.isFile() && file.isExecutable() ? program : std::string();
}

std::string QtProcessStarter::StartDetached(const std::string& program,
                                            const std::vector<std::string>& arguments) {
    // A bare name is looked up here so that a missing program gets a plain reason; a path is left
    // for startDetached to reject.
    if (program.find('/') == std::string::npos && FindExecutable(program).empty()) {
        return "no program of that name is on the search path";
    }
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(QtList(arguments));
    if (!process.startDetached()) {
        return ReasonOf(process);
    }
    return {};
}

} // namespace brindlecot::qt
