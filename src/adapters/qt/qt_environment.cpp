/*
 * Answers the console's questions about the program and the desktop from Qt: folders, arguments,
 * version, separators, work areas, text editor and the expansion of variables. The text editor
 * goes through DesktopHandlers and is worked out once, then kept in textEditor_. Screen measures
 * are turned into twips by the ScreenUnits read from the primary screen when the object is made.
 * JoinedArguments and PrimaryScreenUnits are free functions that other code can use as well.
 */
#include "adapters/qt/qt_environment.h"

#include "adapters/qt/qt_process_starter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace brindlecot::qt {

namespace {

// Only the empty case and a space cause quoting: "my file" gives "\"my file\"", an empty argument
// gives "\"\"", and "a.txt" stays as it is.
QString Quoted(const QString& argument) {
    if (argument.isEmpty() || argument.contains(QLatin1Char(' '))) {
        return QLatin1Char('"') + argument + QLatin1Char('"');
    }
    return argument;
}

// Returns the first name in kFallbackEditors that FindExecutable finds on the search path. When
// none is found, it returns "xdg-open", which may not exist but is not checked.
std::string FallbackEditor() {
    for (const std::string& editor : QtEnvironment::kFallbackEditors) {
        if (!FindExecutable(editor).empty()) {
            return editor;
        }
    }
    return "xdg-open";
}

} // namespace

const std::vector<std::string> QtEnvironment::kFallbackEditors = {
    "gnome-text-editor", "gedit",  "kate", "kwrite", "mousepad", "pluma", "xed",
    "featherpad",        "leafpad"};

QtEnvironment::QtEnvironment(DesktopHandlers handlers)
    : handlers_(std::move(handlers)), units_(PrimaryScreenUnits()) {}

std::string QtEnvironment::ProgramFolder() const {
    // When the folder cannot be resolved, canonicalFilePath gives "" and the unresolved folder is
    // used instead. Any trailing "/" is then removed.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QString path = canonical.isEmpty() ? folder : canonical;
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path.toStdString();
}

std::string QtEnvironment::CommandLine() const {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        // The first argument is the program's own name, which the console's command line does not
        // include.
        arguments.removeFirst();
    }
    return JoinedArguments(arguments);
}

Version QtEnvironment::ProgramVersion() const {
    return {BRINDLECOT_VERSION_MAJOR, BRINDLECOT_VERSION_MINOR, BRINDLECOT_VERSION_REVISION};
}

// The expression evaluator works in single characters; a separator that is
// not one byte of ASCII cannot be typed as one, so the point stands in.
char QtEnvironment::DecimalSeparator() const {
    const QString separator = QLocale::system().decimalPoint();
    const char16_t first = separator.isEmpty() ? u'.' : separator.front().unicode();
    // A German "," comes through as it is. A separator longer than one character, a control
    // character, a space or one outside ASCII gives '.'.
    return separator.size() == 1 && first > u' ' && first < 0x80 ? static_cast<char>(first) : '.';
}

std::string QtEnvironment::TextEditor() const {
    // The first call may wait up to the xdg-mime timeout. Later calls return the kept string, even
    // if the desktop's default has changed since.
    if (!textEditor_) {
        std::optional<std::string> handler =
            handlers_.CommandFor("text/plain", FileArgument::Omitted);
        // Omitted asks for the command without the file argument.
        textEditor_ = handler ? std::move(*handler) : FallbackEditor();
    }
    return *textEditor_;
}

std::vector<TwipsRect> QtEnvironment::WorkAreas() const {
    std::vector<TwipsRect> areas;
    QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // stable_partition puts the primary screen first and keeps the others in the order Qt lists
    // them.
    std::stable_partition(screens.begin(), screens.end(),
                          [primary](const QScreen* screen) { return screen == primary; });
    for (const QScreen* screen : screens) {
        const QRect area = screen->availableGeometry();
        // The rectangle is left, top, right, bottom, with right and bottom one past the area:
        // 1920×1040 at (0,0) gives {0,0,1920,1040} before it is turned into twips.
        areas.push_back(units_.ToTwips(
            {area.x(), area.y(), area.x() + area.width(), area.y() + area.height()}));
    }
    return areas;
}

std::string QtEnvironment::ExpandVariables(std::string_view text) const {
    std::string expanded;
    std::size_t from = 0;
    for (;;) {
        // No '%' left, or a '%' with no closing one, ends the loop. The rest, including a lone
        // '%', is then copied unchanged.
        const std::size_t open = text.find('%', from);
        const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        expanded.append(text.substr(from, open - from));
        const std::string name(text.substr(open + 1, close - open - 1));
        // Worked example for "50% of %HOME%", with HOME set and no variable named " of ": the
        // first pair encloses " of ", so one '%' is kept and the search starts again after it. The
        // next pair encloses HOME and is replaced, giving "50% of " followed by HOME's value.
        if (!name.empty() && qEnvironmentVariableIsSet(name.c_str())) {
            expanded.append(qEnvironmentVariable(name.c_str()).toStdString());
            from = close + 1;
        } else {
            // The closing sign may open the next name.
            expanded.push_back('%');
            from = open + 1;
        }
    }
    expanded.append(text.substr(from));
    return expanded;
}

std::string JoinedArguments(const QStringList& arguments) {
    QStringList typed;
    for (const QString& argument : arguments) {
        typed.append(Quoted(argument));
    }
    return typed.join(QLatin1Char(' ')).toStdString();
}

ScreenUnits PrimaryScreenUnits() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    // Logical dots per inch are rounded to whole numbers: 96.0 gives 96 and 120.4 gives 120.
    return {static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
            static_cast<int>(std::lround(screen->logicalDotsPerInchY()))};
}

} // namespace brindlecot::qt
