/*
 * Tests QtShell against a FakeProcessStarter, which records each program and argument list it is
 * asked to start and can be set to fail with an error text. initTestCase builds a temporary folder
 * and points PATH at its "bin" folder alone. That folder holds an executable "bin/tool", an
 * executable "run me" in "my apps", an empty "a folder" and an empty notes.txt. Each test calls
 * one QtShell method and compares what reached the starter, and the result, with its data row.
 * Execute is checked for splitting and quoting, for handing documents, folders and web addresses
 * to xdg-open, and for its error texts. ExitSystem is checked for its loginctl and systemctl
 * calls, and Find for starting an installed file search.
 */
#include "adapters/qt/qt_shell.h"
#include "support/fake_process_starter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <unistd.h>
#include <vector>

using brindlecot::ShellResult;
using brindlecot::SystemExit;
using brindlecot::qt::QtShell;
using brindlecot::test::FakeProcessStarter;
using Arguments = std::vector<std::string>;

// The data tables use these types as columns, which QTest allows only for types known to the
// meta-type system.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Arguments)
Q_DECLARE_METATYPE(SystemExit)

class QtShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void executeStartsProgramsAndOpensTheRest_data();
    void executeStartsProgramsAndOpensTheRest();
    void executeReportsWhatCannotBeRun_data();
    void executeReportsWhatCannotBeRun();
    void exitSystemAsksTheLoginAndSystemManagers_data();
    void exitSystemAsksTheLoginAndSystemManagers();
    void findStartsAnInstalledFileSearch();
    void findWithoutAFileSearchSaysSo();

private:
    // Absolute path of an entry in the temporary folder, the form in which the shell reports a
    // program it resolved.
    std::string Path(const QString& name) const { return folder_.filePath(name).toStdString(); }
    void MakeExecutable(const QString& name) const;

    // Made with the test object and shared by all test functions, so files added in one, such as
    // the file searches in bin, are there for the later ones.
    QTemporaryDir folder_;
};

// An empty file is enough, since the fake starter never runs anything; only the owner's execute
// bit matters for the lookup.
void QtShellTest::MakeExecutable(const QString& name) const {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The search path holds only the test's own folder "bin", so no program of
// the machine is ever found.
void QtShellTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("my apps")));
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("a folder")));
    MakeExecutable(QStringLiteral("bin/tool"));
    MakeExecutable(QStringLiteral("my apps/run me"));
    QFile notes(folder_.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    // Replaces PATH for the rest of the process; findWithoutAFileSearchSaysSo swaps it for a
    // moment and then puts this value back.
    qputenv("PATH", folder_.filePath(QStringLiteral("bin")).toUtf8());
}

void QtShellTest::executeStartsProgramsAndOpensTheRest_data() {
    QTest::addColumn<std::string>("program");
    QTest::addColumn<std::string>("parameters");
    QTest::addColumn<std::string>("started");
    QTest::addColumn<Arguments>("arguments");
    const std::string tool = Path("bin/tool");
    const std::string runMe = Path("my apps/run me");
    // "started" is the full path the shell is expected to find on PATH, and "arguments" is what
    // the parameter string splits into.
    QTest::newRow("no parameters") << std::string("tool") << std::string() << tool << Arguments{};
    // Runs of spaces separate arguments without making empty ones: "c:  b.txt" gives "c:" and
    // "b.txt".
    QTest::newRow("spaces separate")
        << std::string("tool") << std::string("c:  b.txt") << tool << Arguments{"c:", "b.txt"};
    // Quotes group spaces into one argument and are dropped, also when the quoted part follows
    // other characters: c"d e" becomes "cd e".
    QTest::newRow("quotes group and go") << std::string("tool") << std::string("\"a b\" c\"d e\"")
                                         << tool << Arguments{"a b", "cd e"};
    // A pair of quotes with nothing between them yields one empty argument rather than none.
    QTest::newRow("empty argument")
        << std::string("tool") << std::string("\"\" x") << tool << Arguments{"", "x"};
    // Quotes around a bare name are removed before the name is looked up on PATH.
    QTest::newRow("quoted name") << std::string("\"tool\"") << std::string("x") << tool
                                 << Arguments{"x"};
    QTest::newRow("quoted path with spaces")
        << "\"" + runMe + "\"" << std::string("-v") << runMe << Arguments{"-v"};
    // A file that is not executable goes to xdg-open with its path as the only argument, and the
    // parameters are dropped.
    QTest::newRow("document") << Path("notes.txt") << std::string("ignored")
                              << std::string("xdg-open") << Arguments{Path("notes.txt")};
    QTest::newRow("folder") << "\"" + Path("a folder") + "\"" << std::string()
                            << std::string("xdg-open") << Arguments{Path("a folder")};
    // A web address also goes to xdg-open unchanged, query included, and its parameters are
    // dropped as well.
    QTest::newRow("web address") << std::string("https://example.org/a?b=c") << std::string("p")
                                 << std::string("xdg-open")
                                 << Arguments{"https://example.org/a?b=c"};
}

void QtShellTest::executeStartsProgramsAndOpensTheRest() {
    QFETCH(std::string, program);
    QFETCH(std::string, parameters);
    QFETCH(std::string, started);
    QFETCH(Arguments, arguments);
    FakeProcessStarter starter;
    QtShell shell(starter);

    const ShellResult result = shell.Execute(program, parameters);

    QVERIFY2(result.ok, result.error.c_str());
    // Each of these rows must lead to exactly one start.
    QCOMPARE(starter.starts.size(), std::size_t{1});
    QCOMPARE(starter.starts[0].program, started);
    QCOMPARE(starter.starts[0].arguments, arguments);
}

void QtShellTest::executeReportsWhatCannotBeRun_data() {
    QTest::addColumn<std::string>("program");
    QTest::addColumn<std::string>("starterError");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("started");
    // In these rows "started" tells whether the shell got as far as the starter. A failed lookup
    // or an empty name is reported without starting anything, while a starter error is passed on.
    QTest::newRow("unknown name") << std::string("no-such-program") << std::string()
                                  << "no program, file or folder" << false;
    QTest::newRow("missing path") << Path("gone/tool") << std::string()
                                  << "no program, file or folder" << false;
    // A name that is empty once its quotes are removed.
    QTest::newRow("no program") << std::string("\"\"") << std::string() << "no program" << false;
    QTest::newRow("program refused")
        << std::string("tool") << std::string("Permission denied") << "Permission denied" << true;
    // When the opener fails, its error comes back prefixed with "xdg-open failed: ".
    QTest::newRow("opener refused") << Path("notes.txt") << std::string("not on the search path")
                                    << "xdg-open failed: not on the search path" << true;
}

void QtShellTest::executeReportsWhatCannotBeRun() {
    QFETCH(std::string, program);
    QFETCH(std::string, starterError);
    QFETCH(QString, reason);
    QFETCH(bool, started);
    FakeProcessStarter starter;
    starter.error = starterError;
    QtShell shell(starter);

    const ShellResult result = shell.Execute(program, "x");

    QVERIFY(!result.ok);
    // Only a substring is checked, so the shell may wrap the reason in its own words.
    QVERIFY2(QString::fromStdString(result.error).contains(reason), result.error.c_str());
    QCOMPARE(starter.starts.empty(), !started);
}

void QtShellTest::exitSystemAsksTheLoginAndSystemManagers_data() {
    QTest::addColumn<SystemExit>("how");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<std::string>("program");
    QTest::addColumn<Arguments>("arguments");
    // With XDG_SESSION_ID set, logging off ends that session; without it, loginctl ends every
    // session of the current user, named by the numeric id from getuid.
    QTest::newRow("log off this session")
        << SystemExit::LogOff << QByteArray("c7") << std::string("loginctl")
        << Arguments{"terminate-session", "c7"};
    QTest::newRow("log off without a session")
        << SystemExit::LogOff << QByteArray() << std::string("loginctl")
        << Arguments{"terminate-user", std::to_string(getuid())};
    QTest::newRow("restart") << SystemExit::Restart << QByteArray("c7") << std::string("systemctl")
                             << Arguments{"reboot"};
    QTest::newRow("shut down") << SystemExit::ShutDown << QByteArray("c7")
                               << std::string("systemctl") << Arguments{"poweroff"};
}

void QtShellTest::exitSystemAsksTheLoginAndSystemManagers() {
    QFETCH(SystemExit, how);
    QFETCH(QByteArray, session);
    QFETCH(std::string, program);
    QFETCH(Arguments, arguments);
    // Each row sets or removes the variable, so no row's value carries into the next.
    if (session.isEmpty()) {
        qunsetenv("XDG_SESSION_ID");
    } else {
        qputenv("XDG_SESSION_ID", session);
    }
    FakeProcessStarter starter;
    // With the starter refusing, the result must carry its error text exactly, with nothing added.
    starter.error = "refused";
    QtShell shell(starter);

    const ShellResult result = shell.ExitSystem(how);

    QVERIFY(!result.ok);
    QCOMPARE(result.error, std::string("refused"));
    QCOMPARE(starter.starts.size(), std::size_t{1});
    QCOMPARE(starter.starts[0].program, program);
    QCOMPARE(starter.starts[0].arguments, arguments);
}

void QtShellTest::findStartsAnInstalledFileSearch() {
    MakeExecutable(QStringLiteral("bin/kfind"));
    MakeExecutable(QStringLiteral("bin/searchmonkey"));
    FakeProcessStarter starter;
    QtShell shell(starter);

    QVERIFY(shell.Find().ok);

    QCOMPARE(starter.starts.size(), std::size_t{1});
    QCOMPARE(starter.starts[0].program, Path("bin/kfind"));
    QVERIFY(starter.starts[0].arguments.empty());
}

void QtShellTest::findWithoutAFileSearchSaysSo() {
    const QByteArray path = qgetenv("PATH");
    // "my apps" holds only "run me", so no file search program can be found there.
    qputenv("PATH", folder_.filePath(QStringLiteral("my apps")).toUtf8());
    FakeProcessStarter starter;
    QtShell shell(starter);

    const ShellResult result = shell.Find();

    // PATH is restored before the checks, because a failing QVERIFY returns at once and would
    // leave it changed.
    qputenv("PATH", path);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, std::string("no file search program was found"));
    QVERIFY(starter.starts.empty());
}

QTEST_MAIN(QtShellTest)
#include "shell_qt_test.moc"
