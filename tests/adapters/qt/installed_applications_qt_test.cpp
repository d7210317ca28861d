/*
 * Exercises QtInstalledApplications over a temporary tree of desktop entry files, with a fake
 * process starter recording what would run. One test watches a home and a system applications
 * folder and checks each list the watcher delivers as entries appear, including one in a subfolder
 * and one in a home folder created late. The other test opens single entries and checks the
 * program and arguments parsed from Exec, or the error reported when nothing can start.
 */
#include "adapters/qt/qt_installed_applications.h"
#include "support/fake_process_starter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using brindlecot::Application;
using brindlecot::DesktopSession;
using brindlecot::ShellResult;
using brindlecot::qt::QtInstalledApplications;
using brindlecot::test::FakeProcessStarter;
using Arguments = std::vector<std::string>;

// Both declarations let std::string and argument vectors be QTest data columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Arguments)

class QtInstalledApplicationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listsTheEntriesAndListsAgainAfterAChange();
    void opensAnEntryFromItsExecLine_data();
    void opensAnEntryFromItsExecLine();

private:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    void Write(const QString& name, const QByteArray& keys) const;
    // Home comes first and system second; the home folder does not exist until the listing test
    // creates it.
    std::vector<std::string> Folders() const {
        return {Path(QStringLiteral("home/applications")).toStdString(),
                Path(QStringLiteral("system/applications")).toStdString()};
    }

    QTemporaryDir folder_;
    // The session's terminal is my-terminal and its check accepts only that program, so a
    // Terminal=true entry runs inside it.
    DesktopSession session_{{"GNOME"}, {}, "my-terminal", [](const std::string& program) {
                                return program == "my-terminal";
                            }};
};

void QtInstalledApplicationsTest::Write(const QString& name, const QByteArray& keys) const {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every entry gets the group header and Type=Application; keys supplies the rest, including
    // Name and Exec.
    file.write("[Desktop Entry]\nType=Application\n" + keys);
}

// The user's applications folder is missing at first, as it often is.
void QtInstalledApplicationsTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("system/applications/sub")));
    Write(QStringLiteral("system/applications/calc.desktop"),
          "Name=Calculator\nExec=calc --x \"a b\" %U\n");
    Write(QStringLiteral("system/applications/top.desktop"), "Name=Top\nExec=top\nTerminal=true\n");
    // The unclosed quote makes the Exec line unusable, so this entry is left out of lists and
    // refused by Open.
    Write(QStringLiteral("system/applications/bad.desktop"), "Name=Bad\nExec=bad \"unclosed\n");
}

void QtInstalledApplicationsTest::listsTheEntriesAndListsAgainAfterAChange() {
    FakeProcessStarter starter;
    std::vector<std::vector<Application>> lists;
    {
        QtInstalledApplications applications(starter, Folders(), session_);
        std::vector<std::size_t> sizes;
        applications.OnListed([&sizes](std::size_t size) { sizes.push_back(size); });
        applications.Watch(
            [&lists](std::vector<Application> found) { lists.push_back(std::move(found)); });
        // Listing arrives asynchronously, so QTRY waits for the first delivery.
        QTRY_COMPARE(lists.size(), std::size_t{1});
        // Two entries, because bad.desktop is left out: Calculator, then Top.
        QCOMPARE(lists[0].size(), std::size_t{2});
        QCOMPARE(lists[0][0].name, std::string("Calculator"));
        QCOMPARE(lists[0][1].name, std::string("Top"));
        // OnListed reported the same count as the one list delivered.
        QCOMPARE(sizes, std::vector<std::size_t>{2});

        // A new file in a subfolder must be noticed too, raising the count to three; change
        // notices can take seconds, hence the 10-second wait.
        Write(QStringLiteral("system/applications/sub/notes.desktop"), "Name=Notes\nExec=notes\n");
        QTRY_COMPARE_WITH_TIMEOUT(lists.size(), std::size_t{2}, 10000);
        QCOMPARE(lists[1].size(), std::size_t{3});

        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("home/applications")));
        Write(QStringLiteral("home/applications/mine.desktop"), "Name=Mine\nExec=mine\n");
        // Mine is expected first even though it sorts after Calculator by name; its home folder
        // comes first in Folders.
        QTRY_VERIFY_WITH_TIMEOUT(!lists.back().empty() && lists.back()[0].name == "Mine", 10000);
        // A change just before the program ends: the gathering it starts is
        // waited for.
        Write(QStringLiteral("home/applications/late.desktop"), "Name=Late\nExec=late\n");
        QTest::qWait(600);
    }
    // Listing and watching never start a process.
    QVERIFY(starter.starts.empty());
}

void QtInstalledApplicationsTest::opensAnEntryFromItsExecLine_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<std::string>("starterError");
    QTest::addColumn<std::string>("program");
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<std::string>("error");
    QTest::newRow("split, unquoted, no files")
        << "calc.desktop" << std::string() << std::string("calc") << Arguments{"--x", "a b"}
        << std::string();
    // Terminal=true turns top into my-terminal -e top.
    QTest::newRow("in the terminal") << "top.desktop" << std::string() << std::string("my-terminal")
                                     << Arguments{"-e", "top"} << std::string();
    // The starter's error text is passed through unchanged as the result's error.
    QTest::newRow("the starter's refusal")
        << "calc.desktop" << std::string("Permission denied") << std::string("calc")
        << Arguments{"--x", "a b"} << std::string("Permission denied");
    QTest::newRow("nothing that can run")
        << "bad.desktop" << std::string() << std::string() << Arguments{}
        << std::string("its desktop entry names no program that can run");
    // gone.desktop was never written.
    QTest::newRow("gone since") << "gone.desktop" << std::string() << std::string() << Arguments{}
                                << std::string("its desktop entry can no longer be read");
}

void QtInstalledApplicationsTest::opensAnEntryFromItsExecLine() {
    QFETCH(QString, entry);
    QFETCH(std::string, starterError);
    QFETCH(std::string, program);
    QFETCH(Arguments, arguments);
    QFETCH(std::string, error);
    FakeProcessStarter starter;
    starter.error = starterError;
    QtInstalledApplications applications(starter, Folders(), session_);

    const ShellResult result = applications.Open(
        {"Any", Path(QStringLiteral("system/applications/") + entry).toStdString()});

    QCOMPARE(result.ok, error.empty());
    QCOMPARE(result.error, error);
    // When no program is expected, nothing must have been started at all.
    QCOMPARE(starter.starts.size(), program.empty() ? std::size_t{0} : std::size_t{1});
    if (!program.empty()) {
        QCOMPARE(starter.starts[0].program, program);
        QCOMPARE(starter.starts[0].arguments, arguments);
    }
}

QTEST_GUILESS_MAIN(QtInstalledApplicationsTest)
#include "installed_applications_qt_test.moc"
