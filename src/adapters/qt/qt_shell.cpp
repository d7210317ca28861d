/*
 * Turns each shell request into a detached process start through the given starter. Execute starts
 * a found executable with the split parameters, or else hands an existing path or a web address to
 * xdg-open. Find tries the search programs in their listed order and starts the first one found.
 * ExitSystem maps each way of ending to a loginctl or systemctl command. Every result's ok flag is
 * true exactly when the starter returned an empty error.
 */
#include "adapters/qt/qt_shell.h"

#include "console/command_line.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace brindlecot::qt {

namespace {

constexpr const char* kOpener = "xdg-open";

// One pair of enclosing quotes goes; inner quotes stay.
std::string Unquoted(std::string_view program) {
    // Both ends must be quotes: "\"a b\"" becomes a b, a lone opening quote stays, and a single
    // "\"" is kept because the size check needs two characters.
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"') {
        program = program.substr(1, program.size() - 2);
    }
    return std::string(program);
}

bool IsWebAddress(const std::string& text) {
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return address.match(QString::fromStdString(text)).hasMatch();
}

bool Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

// The session this program runs in, as the login manager names it; without
// one, every session of the user ends.
std::vector<std::string> LogOffArguments() {
    const QByteArray session = qgetenv("XDG_SESSION_ID");
    if (!session.isEmpty()) {
        return {"terminate-session", session.toStdString()};
    }
    return {"terminate-user", std::to_string(getuid())};
}

} // namespace

const std::vector<std::string> QtShell::kFileSearchPrograms = {
    "catfish", "gnome-search-tool", "mate-search-tool", "kfind", "searchmonkey"};

ShellResult QtShell::Execute(std::string_view program, std::string_view parameters) {
    const std::string name = Unquoted(program);
    if (name.empty()) {
        return {false, "no program was named"};
    }
    // The executable is looked for first, so a name that is both an executable and an existing
    // file is started rather than opened.
    if (const std::string executable = FindExecutable(name); !executable.empty()) {
        return Start(executable, SplitArguments(parameters));
    }
    // A document, folder or address has no use for parameters.
    if (IsWebAddress(name) || Exists(name)) {
        ShellResult opened = Start(kOpener, {name});
        if (!opened.ok) {
            opened.error =
                std::string("the desktop's opener ") + kOpener + " failed: " + opened.error;
        }
        return opened;
    }
    return {false, "there is no program, file or folder of that name"};
}

ShellResult QtShell::Find() {
    for (const std::string& search : kFileSearchPrograms) {
        if (const std::string executable = FindExecutable(search); !executable.empty()) {
            return Start(executable, {});
        }
    }
    return {false, "no file search program was found"};
}

ShellResult QtShell::ExitSystem(SystemExit how) {
    switch (how) {
    case SystemExit::LogOff:
        return Start("loginctl", LogOffArguments());
    case SystemExit::Restart:
        return Start("systemctl", {"reboot"});
    case SystemExit::ShutDown:
        return Start("systemctl", {"poweroff"});
    }
    return {false, "unknown way to end the session"};
}

ShellResult QtShell::Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::string error = starter_.StartDetached(program, arguments);
    return {error.empty(), std::move(error)};
}

} // namespace brindlecot::qt
