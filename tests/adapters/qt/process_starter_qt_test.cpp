/*
 * Tests the real process starter against programs made in a temporary folder: a link to the
 * system's touch named marker, and a plain.txt that may not be run. initTestCase builds these
 * files and then points PATH at that folder alone, so each later lookup by name sees only the
 * test's programs. StartDetached returns an empty string when the start succeeds and a reason when
 * it does not.
 */
#include "adapters/qt/qt_process_starter.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using brindlecot::qt::FindExecutable;
using brindlecot::qt::QtProcessStarter;

// The real starter, on programs the test makes: nothing of the machine's
// own is started.
class QtProcessStarterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void findsExecutablesOnTheSearchPathAndByPath();
    void startsAProgramDetached();
    void explainsWhatCannotStart_data();
    void explainsWhatCannotStart();

private:
    std::string Path(const QString& name) const { return folder_.filePath(name).toStdString(); }
    void Write(const QString& name, const QByteArray& bytes, QFile::Permissions permissions);

    QTemporaryDir folder_;
};

void QtProcessStarterTest::Write(const QString& name, const QByteArray& bytes,
                                 QFile::Permissions permissions) {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

void QtProcessStarterTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // A program that leaves a mark: the system's touch, under a name of the
    // test's own.
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    QVERIFY(!touch.isEmpty());
    QVERIFY(QFile::link(touch, folder_.filePath(QStringLiteral("marker"))));
    Write(QStringLiteral("plain.txt"), "text", QFile::ReadOwner | QFile::WriteOwner);
    // Set last, after touch has been found on the machine's own PATH.
    qputenv("PATH", folder_.path().toUtf8());
}

void QtProcessStarterTest::findsExecutablesOnTheSearchPathAndByPath() {
    // A bare name is looked up on PATH, while a path is checked as given. A non-executable file, a
    // folder and an empty name all give an empty string.
    QCOMPARE(FindExecutable("marker"), Path("marker"));
    QCOMPARE(FindExecutable(Path("marker")), Path("marker"));
    QCOMPARE(FindExecutable("plain.txt"), std::string());
    QCOMPARE(FindExecutable(Path("plain.txt")), std::string());
    QCOMPARE(FindExecutable(folder_.path().toStdString()), std::string());
    QCOMPARE(FindExecutable(""), std::string());
}

void QtProcessStarterTest::startsAProgramDetached() {
    const QString mark = folder_.filePath(QStringLiteral("started mark"));
    QtProcessStarter starter;

    // The mark's path holds a space, so the file only appears if that path arrives as a single
    // argument.
    QCOMPARE(starter.StartDetached("marker", {mark.toStdString()}), std::string());

    // The detached program runs on its own, so the file is polled for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 10000);
}

void QtProcessStarterTest::explainsWhatCannotStart_data() {
    QTest::addColumn<std::string>("program");
    QTest::addColumn<QString>("reason");
    // A bare name not found on PATH gets the starter's own text. A path that fails gets the
    // system's error text: Permission denied both for a file without execute rights and for a
    // folder.
    QTest::newRow("unknown name") << std::string("no-such-program")
                                  << "no program of that name is on the search path";
    QTest::newRow("missing path") << Path("gone") << "No such file or directory";
    QTest::newRow("not executable") << Path("plain.txt") << "Permission denied";
    QTest::newRow("folder") << folder_.path().toStdString() << "Permission denied";
}

void QtProcessStarterTest::explainsWhatCannotStart() {
    QFETCH(std::string, program);
    QFETCH(QString, reason);
    QtProcessStarter starter;

    QCOMPARE(QString::fromStdString(starter.StartDetached(program, {"x"})), reason);
}

QTEST_MAIN(QtProcessStarterTest)
#include "process_starter_qt_test.moc"
