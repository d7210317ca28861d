/*
 * Finds the desktop's default application for a MIME type and turns its desktop entry into a
 * console command line. CommandFor asks the query function for a desktop file name, DesktopFileOf
 * finds that file in the application folders, ReadEntry takes Exec and Terminal from it, and
 * ConsoleCommand splits Exec into arguments, expands field codes and quotes each argument again.
 * QueryXdgMimeDefault and ApplicationFolders supply the query and folders that the plain
 * constructor uses.
 */
#include "platform/qt/qt_desktop_handlers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

namespace brindlecot::qt {

namespace {

// Used both for xdg-mime to answer and, after a kill, for it to end, so one query can block for up
// to about twice this.
constexpr int kQueryTimeoutMs = 5000;
// Written in place of the file field codes; ConsoleArgument quotes any argument that holds it.
const QString kPlaceholder = QStringLiteral("%1");

// When a key appears twice in the group, the later value wins; exec stays empty when there is no
// Exec key, and ConsoleCommand then gives nothing.
struct DesktopEntry {
    QString exec;
    bool terminal = false;
};

// The escapes of a desktop entry's string values: \s \n \t \r and \\.
QString Unescaped(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end is kept as it is; an unknown escape such as "\q" gives just
        // "q".
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(c);
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            text.append(QLatin1Char(' '));
            break;
        case 'n':
            text.append(QLatin1Char('\n'));
            break;
        case 't':
            text.append(QLatin1Char('\t'));
            break;
        case 'r':
            text.append(QLatin1Char('\r'));
            break;
        default:
            text.append(next);
        }
    }
    return text;
}

// The Exec and Terminal keys of the file's [Desktop Entry] group.
std::optional<DesktopEntry> ReadEntry(const QString& path) {
    QFile file(path);
    // An unreadable file gives nothing, so CommandFor gives nothing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    DesktopEntry entry;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            // Any group header switches the state, so an Exec key in a later group such as an
            // action group is ignored.
            inEntry = trimmed == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Splits at the first "=", so "Exec=foo --opt=1" gives the value "foo --opt=1"; localized
        // keys such as "Exec[de]" match neither key.
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (!inEntry || equals < 0) {
            continue;
        }
        const QString key = trimmed.left(equals).trimmed();
        const QString value = trimmed.mid(equals + 1).trimmed();
        if (key == QLatin1String("Exec")) {
            entry.exec = Unescaped(value);
        } else if (key == QLatin1String("Terminal")) {
            // Only the exact text "true" asks for a terminal.
            entry.terminal = value == QLatin1String("true");
        }
    }
    return entry;
}

// Arguments of an Exec line: separated by spaces, double quotes group, and
// inside them a backslash takes the next character as it is.
QStringList ExecArguments(const QString& exec) {
    QStringList arguments;
    QString argument;
    bool started = false;
    bool quoted = false;
    // Example: `app "my file" %U` gives app, my file and %U; runs of spaces give no empty
    // arguments, but `""` gives one empty argument, because the quote marks the argument as
    // started.
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Outside quotes a backslash is kept as an ordinary character.
        if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size()) {
            argument.append(exec[++i]);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            started = true;
        } else if (c == QLatin1Char(' ') && !quoted) {
            if (started) {
                arguments.append(std::exchange(argument, {}));
            }
            started = false;
        } else {
            argument.append(c);
            started = true;
        }
    }
    if (started) {
        arguments.append(argument);
    }
    return arguments;
}

bool IsFileCode(QChar code) {
    return QStringLiteral("fFuU").contains(code);
}

// One argument with its field codes replaced; an argument that was nothing
// but removed field codes goes altogether.
std::optional<QString> ExpandedArgument(const QString& argument, FileArgument file) {
    // Example: "--file=%f" gives "--file=%1" with Placeholder and "--file=" with Omitted; "%U"
    // alone with Omitted gives nothing; "%%" gives "%"; other codes such as "%i" go.
    QString text;
    bool removed = false;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%') || i + 1 == argument.size()) {
            text.append(argument[i]);
            continue;
        }
        const QChar code = argument[++i];
        if (code == QLatin1Char('%')) {
            text.append(code);
        } else if (IsFileCode(code) && file == FileArgument::Placeholder) {
            text.append(kPlaceholder);
        } else {
            removed = true;
        }
    }
    // An argument that was empty to start with is kept, as nothing was removed from it.
    if (removed && text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

// Written as the console splits command lines. It knows no escapes, so a
// double quote inside an argument cannot be kept and goes.
QString ConsoleArgument(QString argument) {
    // Example: my file becomes "my file", %1 becomes "%1", and an empty argument becomes "".
    argument.remove(QLatin1Char('"'));
    if (argument.isEmpty() || argument.contains(QLatin1Char(' ')) ||
        argument.contains(kPlaceholder)) {
        return QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return argument;
}

std::optional<std::string> ConsoleCommand(const QString& exec, FileArgument file) {
    QStringList parts;
    for (const QString& argument : ExecArguments(exec)) {
        if (const std::optional<QString> expanded = ExpandedArgument(argument, file)) {
            parts.append(ConsoleArgument(*expanded));
        }
    }
    // When every argument was removed, such as an Exec line of only "%U".
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QLatin1Char(' ')).toStdString();
}

// A desktop file in a subfolder has the folder in its name: the file
// "kde/foo.desktop" is "kde-foo.desktop".
QString FindInSubfolders(const QString& folder, const QString& desktopId) {
    const QDir root(folder);
    QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The first match in the iterator's order wins when two files map to the same name.
        if (root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')) == desktopId) {
            return path;
        }
    }
    return {};
}

} // namespace

DesktopHandlers::DesktopHandlers() : DesktopHandlers(QueryXdgMimeDefault, ApplicationFolders()) {}

DesktopHandlers::DesktopHandlers(DefaultQuery query, std::vector<std::string> applicationFolders)
    : query_(std::move(query)), folders_(std::move(applicationFolders)) {}

std::optional<std::string> DesktopHandlers::CommandFor(const std::string& mimeType,
                                                       FileArgument file) const {
    // An empty answer from the query fails the ".desktop" check in DesktopFileOf.
    const std::optional<std::string> path = DesktopFileOf(query_(mimeType));
    if (!path) {
        return std::nullopt;
    }
    const std::optional<DesktopEntry> entry = ReadEntry(QString::fromStdString(*path));
    // The command would run without a terminal window, so such entries give nothing.
    if (!entry || entry->terminal) {
        return std::nullopt;
    }
    return ConsoleCommand(entry->exec, file);
}

// The first folder that holds the file wins, as the user's own folder comes
// first.
std::optional<std::string> DesktopHandlers::DesktopFileOf(const std::string& desktopId) const {
    const QString id = QString::fromStdString(desktopId);
    // Keeps the name to a single file name inside each folder; "" is refused here.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/'))) {
        return std::nullopt;
    }
    for (const std::string& folder : folders_) {
        const QString directory = QString::fromStdString(folder);
        // Within each folder the direct path is tried before the subfolder scan, and the scan of
        // one folder comes before any later folder.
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
    // Closing the write channel means xdg-mime sees end of input at once.
    query.closeWriteChannel();
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        // Also reached when xdg-mime ended with an error code; the second wait lets a killed
        // process end before QProcess is destroyed.
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    // One name is expected; a list separated by ";" gives its first.
    const QString answer = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // Example: "a.desktop;b.desktop\n" trims to "a.desktop;b.desktop" and gives "a.desktop"; on
    // several lines only the first counts.
    return answer.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('\n'), 0, 0).toStdString();
}

// Kept in the order Qt gives the locations, which DesktopFileOf relies on for the user's folder to
// win.
std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        folders.push_back(folder.toStdString());
    }
    return folders;
}

} // namespace brindlecot::qt
