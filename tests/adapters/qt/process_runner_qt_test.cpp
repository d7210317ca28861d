/*
 * Checks how QtProcessRunner splits a command line into a program and its arguments before it
 * hands them to a process starter. A FakeProcessStarter does the starting: it records each start's
 * program and arguments and returns whatever error it is given, so nothing is run.
 */
#include "adapters/qt/qt_process_runner.h"
#include "support/fake_process_starter.h"

#include <QTest>

#include <string>
#include <vector>

using brindlecot::RunResult;
using brindlecot::ShowWindow;
using brindlecot::qt::QtProcessRunner;
using brindlecot::test::FakeProcessStarter;
using Arguments = std::vector<std::string>;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Arguments)

class QtProcessRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstArgumentIsTheProgram_data();
    void theFirstArgumentIsTheProgram();
    void aLineWithoutAProgramStartsNothing_data();
    void aLineWithoutAProgramStartsNothing();
    void aRefusedStartGivesTheReason();
};

void QtProcessRunnerTest::theFirstArgumentIsTheProgram_data() {
    QTest::addColumn<std::string>("line");
    QTest::addColumn<std::string>("program");
    QTest::addColumn<Arguments>("arguments");
    // Double quotes group words that contain spaces and are removed, and "" gives an empty
    // argument. Runs of spaces, leading ones included, only separate words.
    QTest::newRow("alone") << std::string("gedit") << std::string("gedit") << Arguments{};
    QTest::newRow("browser and page")
        << std::string("firefox --new-window \"/usr/share/my help/readme.htm\"")
        << std::string("firefox") << Arguments{"--new-window", "/usr/share/my help/readme.htm"};
    QTest::newRow("quoted path with spaces")
        << std::string("\"/opt/my app/run\" \"\" x") << std::string("/opt/my app/run")
        << Arguments{"", "x"};
    QTest::newRow("leading spaces")
        << std::string("  xdg-open  a") << std::string("xdg-open") << Arguments{"a"};
}

void QtProcessRunnerTest::theFirstArgumentIsTheProgram() {
    QFETCH(std::string, line);
    QFETCH(std::string, program);
    QFETCH(Arguments, arguments);
    FakeProcessStarter starter;
    QtProcessRunner runner(starter);

    const RunResult result = runner.Run(line, ShowWindow::Normal);

    QVERIFY2(result.ok, result.error.c_str());
    // Exactly one start is expected, with the first word as the program and the rest as arguments.
    QCOMPARE(starter.starts.size(), std::size_t{1});
    QCOMPARE(starter.starts[0].program, program);
    QCOMPARE(starter.starts[0].arguments, arguments);
}

void QtProcessRunnerTest::aLineWithoutAProgramStartsNothing_data() {
    QTest::addColumn<std::string>("line");
    // A line with no words, or whose first word is an empty quoted string, fails with an error and
    // starts nothing.
    QTest::newRow("empty") << std::string();
    QTest::newRow("spaces") << std::string("   ");
    QTest::newRow("empty quotes") << std::string("\"\" page.htm");
}

void QtProcessRunnerTest::aLineWithoutAProgramStartsNothing() {
    QFETCH(std::string, line);
    FakeProcessStarter starter;
    QtProcessRunner runner(starter);

    const RunResult result = runner.Run(line, ShowWindow::Normal);

    QVERIFY(!result.ok);
    QVERIFY(!result.error.empty());
    QVERIFY(starter.starts.empty());
}

void QtProcessRunnerTest::aRefusedStartGivesTheReason() {
    FakeProcessStarter starter;
    // The starter's error text reaches RunResult.error unchanged.
    starter.error = "Permission denied";
    QtProcessRunner runner(starter);

    const RunResult result = runner.Run("/opt/app/run x", ShowWindow::Normal);

    QVERIFY(!result.ok);
    QCOMPARE(result.error, std::string("Permission denied"));
}

QTEST_MAIN(QtProcessRunnerTest)
#include "process_runner_qt_test.moc"
