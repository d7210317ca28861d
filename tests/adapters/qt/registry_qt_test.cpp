/*
 * Tests QtRegistry, which answers reads of the browser command key from the desktop's handler for
 * text/html. RegistryAnswering builds each registry from a DesktopHandlers that maps text/html to
 * a chosen desktop file id and searches two applications folders, the user's before the system's.
 * BrowserCommand reads the key's unnamed value through ReadRegistryValue, as the core does. Data
 * rows turn Exec lines into commands whose file code becomes a quoted %1, and BrowserCommandLine
 * with SplitArguments shows what opening kPage would start. The other tests cover lookup order,
 * subfolders, buffer sizes and which keys and values exist.
 */
#include "adapters/null/null_platform.h"
#include "adapters/qt/qt_registry.h"
#include "commands/help_pages_opener.h"
#include "console/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using brindlecot::BrowserCommandLine;
using brindlecot::kKeyQueryValue;
using brindlecot::kRegistryFileNotFound;
using brindlecot::kRegistryMoreData;
using brindlecot::kRegistrySuccess;
using brindlecot::kRegSz;
using brindlecot::ReadRegistryValue;
using brindlecot::RegistryOpenResult;
using brindlecot::RegistryQueryResult;
using brindlecot::RegistryRoot;
using brindlecot::SplitArguments;
using brindlecot::qt::DesktopHandlers;
using brindlecot::qt::QtRegistry;
using Arguments = std::vector<std::string>;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Arguments)

namespace {

// The page path holds a space, so each command must keep it as one argument.
constexpr const char* kPage = "/usr/share/brindlecot/help/read me.htm";
// What BrowserCommand gives when the value cannot be read.
constexpr const char* kMissing = "(missing)";

} // namespace

// A desktop of the test's own: two applications folders (the user's first)
// and an answer for xdg-mime.
class QtRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theBrowserCommandComesFromTheDesktopFile_data();
    void theBrowserCommandComesFromTheDesktopFile();
    void theUsersFolderComesFirst();
    void aDesktopFileInASubfolderIsFound();
    void theValueFillsTheBufferAsTheRegistryDoes();
    void withoutAHandlerTheValueIsMissing();
    void onlyTheBrowserKeyExists_data();
    void onlyTheBrowserKeyExists();

private:
    void WriteDesktopFile(const QString& folder, const QString& name, const QByteArray& text);
    QtRegistry RegistryAnswering(const std::string& desktopId) const;
    std::string BrowserCommand(QtRegistry& registry) const;

    // The temporary root; user_ and system_ are the two applications folders inside it, set up
    // once by initTestCase and shared by all tests.
    QTemporaryDir folder_;
    QString user_;
    QString system_;
};

void QtRegistryTest::WriteDesktopFile(const QString& folder, const QString& name,
                                      const QByteArray& text) {
    const QString path = folder + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QtRegistry QtRegistryTest::RegistryAnswering(const std::string& desktopId) const {
    return QtRegistry(DesktopHandlers(
        [desktopId](const std::string& mimeType) {
            // Any MIME type other than text/html has no handler.
            return mimeType == "text/html" ? desktopId : std::string();
        },
        {user_.toStdString(), system_.toStdString()}));
}

std::string QtRegistryTest::BrowserCommand(QtRegistry& registry) const {
    std::string command;
    // Reads the unnamed value of the browser key under ClassesRoot; any failed read becomes
    // kMissing.
    if (!ReadRegistryValue(registry, brindlecot::null::NullEnvironment(), RegistryRoot::ClassesRoot,
                           QtRegistry::kBrowserKey, "", command)) {
        return kMissing;
    }
    return command;
}

void QtRegistryTest::initTestCase() {
    QVERIFY(folder_.isValid());
    user_ = folder_.filePath(QStringLiteral("user/applications"));
    system_ = folder_.filePath(QStringLiteral("system/applications"));
    QVERIFY(QDir().mkpath(user_));
    QVERIFY(QDir().mkpath(system_));
    // Several tests answer browser.desktop, whose Exec line gives br "%1".
    WriteDesktopFile(system_, "browser.desktop", "[Desktop Entry]\nExec=br %u\n");
}

void QtRegistryTest::theBrowserCommandComesFromTheDesktopFile_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<std::string>("command");
    QTest::addColumn<Arguments>("arguments"); // what opening kPage starts

    // %u, %U and %f each become a quoted %1. When a line has no file code, it stays as it is, and
    // the page is added as the last argument when the command line is built.
    QTest::newRow("url code") << QByteArray("Exec=firefox %u\n") << std::string("firefox \"%1\"")
                              << Arguments{"firefox", kPage};
    QTest::newRow("escaped space separates, list code")
        << QByteArray("Exec=br\\s--new-window %U\n") << std::string("br --new-window \"%1\"")
        << Arguments{"br", "--new-window", kPage};
    // The C++ literal puts two backslashes in the file. The desktop file's string escaping turns
    // them into one backslash before $, and inside quotes that pair is a plain $. The result has
    // no space, so it needs no quotes.
    QTest::newRow("escapes inside quotes")
        << QByteArray("Exec=\"/opt/\\\\$x/run\" %U\n") << std::string("/opt/$x/run \"%1\"")
        << Arguments{"/opt/$x/run", kPage};
    QTest::newRow("quoted program and file code") << QByteArray("Exec=\"/opt/a b/br\" --flag %f\n")
                                                  << std::string("\"/opt/a b/br\" --flag \"%1\"")
                                                  << Arguments{"/opt/a b/br", "--flag", kPage};
    // %i, %c and %k are dropped, and %% becomes a single %.
    QTest::newRow("other codes go, %% stays")
        << QByteArray("Exec=br --icon %i %c %k %u 100%%\n") << std::string("br --icon \"%1\" 100%")
        << Arguments{"br", "--icon", kPage, "100%"};
    // When the code sits inside a word, the whole word is quoted.
    QTest::newRow("code inside an argument")
        << QByteArray("Exec=br --url=%u\n") << std::string("br \"--url=%1\"")
        << Arguments{"br", std::string("--url=") + kPage};
    QTest::newRow("no file code") << QByteArray("Exec=br\n") << std::string("br")
                                  << Arguments{"br", kPage};
    // Only the Exec key of [Desktop Entry] counts: an action group's Exec and a localized Exec[de]
    // are skipped, and spaces around the key and = are allowed.
    QTest::newRow("other groups and keys")
        << QByteArray("[Desktop Action new]\nExec=wrong %u\n[Desktop Entry]\n"
                      "Exec[de]=falsch\nName=Br\n Exec = br %u\n")
        << std::string("br \"%1\"") << Arguments{"br", kPage};
    // Without a command the page is opened as any document is.
    QTest::newRow("needs a terminal")
        << QByteArray("Exec=w3m %u\nTerminal=true\n") << std::string(kMissing) << Arguments{};
    // A Terminal=true handler, an entry without Exec, and an Exec found only in an action group
    // all give no value; their empty argument list skips the split check.
    QTest::newRow("no exec line") << QByteArray("Name=Br\n") << std::string(kMissing)
                                  << Arguments{};
    QTest::newRow("exec only elsewhere")
        << QByteArray("[Desktop Action new]\nExec=br %u\n") << std::string(kMissing) << Arguments{};
}

void QtRegistryTest::theBrowserCommandComesFromTheDesktopFile() {
    QFETCH(QByteArray, entry);
    QFETCH(std::string, command);
    QFETCH(Arguments, arguments);
    // The data tag, with spaces made underscores, names both the file and the id answered for
    // text/html.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    // Rows that start with a group of their own have no [Desktop Entry].
    WriteDesktopFile(system_, name + ".desktop",
                     entry.startsWith('[') ? entry : "[Desktop Entry]\n" + entry);
    QtRegistry registry = RegistryAnswering(name.toStdString() + ".desktop");

    QCOMPARE(QString::fromStdString(BrowserCommand(registry)), QString::fromStdString(command));
    if (!arguments.empty()) {
        QCOMPARE(SplitArguments(BrowserCommandLine(command, kPage)), arguments);
    }
}

void QtRegistryTest::theUsersFolderComesFirst() {
    WriteDesktopFile(system_, "both.desktop", "[Desktop Entry]\nExec=system %u\n");
    // The same id exists in both folders, and the user's file wins.
    WriteDesktopFile(user_, "both.desktop", "[Desktop Entry]\nExec=mine %u\n");
    QtRegistry registry = RegistryAnswering("both.desktop");
    QCOMPARE(BrowserCommand(registry), std::string("mine \"%1\""));
}

void QtRegistryTest::aDesktopFileInASubfolderIsFound() {
    // A file in a subfolder is found by the id that joins the folder and the file name with a
    // dash.
    WriteDesktopFile(system_, "kde/konq.desktop", "[Desktop Entry]\nExec=konq %u\n");
    QtRegistry registry = RegistryAnswering("kde-konq.desktop");
    QCOMPARE(BrowserCommand(registry), std::string("konq \"%1\""));
}

void QtRegistryTest::theValueFillsTheBufferAsTheRegistryDoes() {
    QtRegistry registry = RegistryAnswering("browser.desktop");
    const RegistryOpenResult key =
        registry.OpenKey(RegistryRoot::ClassesRoot, QtRegistry::kBrowserKey, kKeyQueryValue);
    QCOMPARE(key.status, kRegistrySuccess);

    // br "%1" is seven bytes, and its NUL makes eight. The 0xAA fill shows that every byte gets
    // written.
    std::vector<std::uint8_t> exact(8, 0xAA); // br "%1" and its NUL
    RegistryQueryResult read = registry.QueryValue(key.key, "", exact);
    QCOMPARE(read.status, kRegistrySuccess);
    QCOMPARE(read.type, kRegSz);
    QCOMPARE(read.size, 8u);
    // The comparison takes all eight bytes, so the closing NUL is checked too.
    QCOMPARE(std::string(exact.begin(), exact.end()), std::string("br \"%1\"", 8));

    // A buffer one byte short of what the value needs gives kRegistryMoreData.
    std::vector<std::uint8_t> small(7);
    read = registry.QueryValue(key.key, "", small);
    QCOMPARE(read.status, kRegistryMoreData);
    registry.CloseKey(key.key);
}

// Without a handler, or with one whose file is gone, the key is there and
// its value is not: the page is opened as any document is.
void QtRegistryTest::withoutAHandlerTheValueIsMissing() {
    // An empty id, an id with no file, and an id that climbs out with .. each give a key that
    // opens but a value that does not.
    for (const std::string id : {"", "missing.desktop", "../escape.desktop"}) {
        QtRegistry registry = RegistryAnswering(id);
        const RegistryOpenResult key =
            registry.OpenKey(RegistryRoot::ClassesRoot, QtRegistry::kBrowserKey, kKeyQueryValue);
        QCOMPARE(key.status, kRegistrySuccess);
        std::vector<std::uint8_t> buffer(64);
        QCOMPARE(registry.QueryValue(key.key, "", buffer).status, kRegistryFileNotFound);
        registry.CloseKey(key.key);
    }
}

void QtRegistryTest::onlyTheBrowserKeyExists_data() {
    QTest::addColumn<RegistryRoot>("root");
    QTest::addColumn<std::string>("path");
    QTest::addColumn<std::string>("valueName");
    QTest::addColumn<std::uint32_t>("status");
    // The key path matches in any letter case. A named value, another root, another key, or the
    // key's parent is not found.
    QTest::newRow("any letter case")
        << RegistryRoot::ClassesRoot << std::string("HTMLFile\\Shell\\Open\\Command")
        << std::string() << kRegistrySuccess;
    QTest::newRow("named value") << RegistryRoot::ClassesRoot
                                 << std::string(QtRegistry::kBrowserKey) << std::string("Path")
                                 << kRegistryFileNotFound;
    QTest::newRow("other root") << RegistryRoot::CurrentUser << std::string(QtRegistry::kBrowserKey)
                                << std::string() << kRegistryFileNotFound;
    QTest::newRow("other key") << RegistryRoot::ClassesRoot
                               << std::string("txtfile\\shell\\open\\command") << std::string()
                               << kRegistryFileNotFound;
    QTest::newRow("parent key") << RegistryRoot::ClassesRoot << std::string("htmlfile\\shell\\open")
                                << std::string() << kRegistryFileNotFound;
}

void QtRegistryTest::onlyTheBrowserKeyExists() {
    QFETCH(RegistryRoot, root);
    QFETCH(std::string, path);
    QFETCH(std::string, valueName);
    QFETCH(std::uint32_t, status);
    QtRegistry registry = RegistryAnswering("browser.desktop");
    std::string value = "untouched";

    QCOMPARE(ReadRegistryValue(registry, brindlecot::null::NullEnvironment(), root, path, valueName,
                               value),
             status == kRegistrySuccess);
    // After a failed read the output is empty, not the untouched starting text; after a successful
    // one it holds the browser.desktop command.
    QCOMPARE(value, std::string(status == kRegistrySuccess ? "br \"%1\"" : ""));
}

QTEST_MAIN(QtRegistryTest)
#include "registry_qt_test.moc"
