/*
 * Tests the Qt environment adapter against a temporary folder of desktop entries and programs. The
 * checks cover JoinedArguments rebuilding one command line, ProgramFolder naming the executable's
 * folder, and the screen's 15 twips per pixel. ExpandVariables is checked replacing %NAME%
 * references Windows-style. TextEditor asks the injected MIME query once for the text/plain
 * handler and takes the Exec line of its desktop entry; failing that, it falls back to an editor
 * on PATH or to xdg-open. initTestCase prepares the folder and PATH once, and the tests share that
 * state in declared order.
 */
#include "adapters/qt/qt_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using brindlecot::qt::DesktopHandlers;
using brindlecot::qt::JoinedArguments;
using brindlecot::qt::QtEnvironment;

// Lets the std::string columns of the _data rows hold their values.
Q_DECLARE_METATYPE(std::string)

class QtEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsAreJoinedAsTyped_data();
    void argumentsAreJoinedAsTyped();
    void theProgramFolderHoldsTheExecutable();
    void theStandardScreenGivesFifteenTwipsPerPixel();
    void theTextEditorIsLookedUpOnceWhenFirstAsked();
    void theTextEditorFallsBackToAnInstalledEditorThenTheOpener();
    void variablesAreExpandedAsOnWindows_data();
    void variablesAreExpandedAsOnWindows();

private:
    DesktopHandlers Handlers(const std::string& desktopId);
    void MakeExecutable(const QString& name) const;

    // One temporary folder for the whole run: applications holds the desktop entry, and bin
    // becomes the only folder on PATH.
    QTemporaryDir folder_;
    // Counts the MIME queries made; the lookup test resets it before it counts.
    int queries_ = 0;
};

void QtEnvironmentTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("applications")));
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("bin")));
    QFile entry(folder_.filePath(QStringLiteral("applications/editor.desktop")));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nExec=\"/opt/my editor/edit\" --new-window %F\n");
    // PATH is replaced by the empty bin, so the editor fallback finds only the programs these
    // tests make there and none of the system's.
    qputenv("PATH", folder_.filePath(QStringLiteral("bin")).toUtf8());
}

// The query gives desktopId for text/plain only and an empty id for any other type. Desktop
// entries are searched only in the temporary applications folder.
DesktopHandlers QtEnvironmentTest::Handlers(const std::string& desktopId) {
    return DesktopHandlers(
        [this, desktopId](const std::string& mimeType) {
            ++queries_;
            return mimeType == "text/plain" ? desktopId : std::string();
        },
        {folder_.filePath(QStringLiteral("applications")).toStdString()});
}

void QtEnvironmentTest::MakeExecutable(const QString& name) const {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file that only its owner may read and run; the fallback test expects such a file to
    // count as an installed editor.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
}

// Arguments with a space, and empty ones, are quoted; the others go in bare, joined by single
// spaces.
void QtEnvironmentTest::argumentsAreJoinedAsTyped_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::string>("line");
    QTest::newRow("none") << QStringList() << std::string();
    QTest::newRow("switch") << QStringList{"/s"} << std::string("/s");
    QTest::newRow("several") << QStringList{"/s", "x"} << std::string("/s x");
    QTest::newRow("spaces and empty")
        << QStringList{"a b", "", "\xC3\xA9"} << std::string("\"a b\" \"\" \xC3\xA9");
}

void QtEnvironmentTest::argumentsAreJoinedAsTyped() {
    QFETCH(QStringList, arguments);
    QFETCH(std::string, line);
    QCOMPARE(QString::fromStdString(JoinedArguments(arguments)), QString::fromStdString(line));
}

void QtEnvironmentTest::theProgramFolderHoldsTheExecutable() {
    const QtEnvironment environment(Handlers(""));
    const QString folder = QString::fromStdString(environment.ProgramFolder());
    // The folder comes without a trailing slash and with links resolved, as canonicalFilePath
    // gives it.
    QVERIFY(!folder.endsWith(QLatin1Char('/')));
    QCOMPARE(QFileInfo(folder).canonicalFilePath(), folder);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + name));
}

// The offscreen platform's screen reports the standard 96 pixels per inch.
void QtEnvironmentTest::theStandardScreenGivesFifteenTwipsPerPixel() {
    const QtEnvironment environment(Handlers(""));
    QCOMPARE(environment.Units().TwipsPerPixelX(), 15.0);
    QCOMPARE(environment.Units().TwipsPerPixelY(), 15.0);
}

void QtEnvironmentTest::theTextEditorIsLookedUpOnceWhenFirstAsked() {
    queries_ = 0;
    const QtEnvironment environment(Handlers("editor.desktop"));
    // Making the environment asks nothing. The first TextEditor call queries and reads the entry,
    // dropping the %F field code. The second reuses that answer, so the count stays 1.
    QCOMPARE(queries_, 0);

    QCOMPARE(QString::fromStdString(environment.TextEditor()),
             QStringLiteral("\"/opt/my editor/edit\" --new-window"));
    QCOMPARE(QString::fromStdString(environment.TextEditor()),
             QStringLiteral("\"/opt/my editor/edit\" --new-window"));
    QCOMPARE(queries_, 1);
}

void QtEnvironmentTest::theTextEditorFallsBackToAnInstalledEditorThenTheOpener() {
    // With no handler and nothing on PATH, xdg-open is what remains.
    QCOMPARE(QtEnvironment(Handlers("")).TextEditor(), std::string("xdg-open"));
    MakeExecutable(QStringLiteral("bin/leafpad"));
    MakeExecutable(QStringLiteral("bin/mousepad"));
    // gone.desktop names no entry in the folder, so the lookup falls through to PATH, where
    // mousepad is chosen over leafpad though both exist.
    QCOMPARE(QtEnvironment(Handlers("gone.desktop")).TextEditor(), std::string("mousepad"));
}

void QtEnvironmentTest::variablesAreExpandedAsOnWindows_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("expanded");
    QTest::newRow("set") << std::string("\"%BR_HOME%/b\" %1") << std::string("\"/opt/br/b\" %1");
    QTest::newRow("unset stays") << std::string("%BR_UNSET%/b") << std::string("%BR_UNSET%/b");
    // The % that closes the unknown name " of " is kept as text and also opens the next name, so
    // %BR_HOME% still expands.
    QTest::newRow("closing sign opens the next")
        << std::string("100% of %BR_HOME%") << std::string("100% of /opt/br");
    // %% is an empty name, which is never expanded: one % stays, and the second opens BR_HOME.
    QTest::newRow("empty name") << std::string("%%BR_HOME%") << std::string("%/opt/br");
    QTest::newRow("unclosed") << std::string("a %BR_HOME") << std::string("a %BR_HOME");
}

void QtEnvironmentTest::variablesAreExpandedAsOnWindows() {
    QFETCH(std::string, text);
    QFETCH(std::string, expanded);
    // Set before each row; BR_UNSET is expected to be absent from the test's environment.
    qputenv("BR_HOME", "/opt/br");
    QCOMPARE(QtEnvironment(Handlers("")).ExpandVariables(text), expanded);
}

QTEST_MAIN(QtEnvironmentTest)
#include "environment_qt_test.moc"
