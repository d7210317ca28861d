/*
 * Tests QtUserFiles against one temporary folder, which is shared by all the test functions;
 * initTestCase writes shipped.ini there as the source of every copy. The user folder is checked to
 * follow XDG_CONFIG_HOME to the folder of the QSettings INI file. CopyToNewFile is checked to
 * create missing parent folders, to refuse to write over a file that exists, and to name a missing
 * source without creating the target's folder. Each test uses its own target names, so tests do
 * not see each other's files.
 */
#include "adapters/qt/qt_user_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using brindlecot::qt::QtUserFiles;

class QtUserFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void folderHoldsTheSettingsFile();
    void copyMakesTheFolderAndTheFile();
    void copyNeverReplacesAFile();
    void copyOfAMissingFileFails();

private:
    // Turns a name inside the temporary folder into the std::string path that QtUserFiles takes.
    std::string Path(const QString& name) const { return folder_.filePath(name).toStdString(); }
    static QByteArray Contents(const QString& path);
    void Write(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir folder_;
};

QByteArray QtUserFilesTest::Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as "(unreadable)", so the comparison fails with that text
    // shown.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void QtUserFilesTest::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void QtUserFilesTest::initTestCase() {
    QVERIFY(folder_.isValid());
    Write(QStringLiteral("shipped.ini"), "[quit]\ncmd=!bye\n");
}

// The user's files sit beside the settings store's file, wherever the
// desktop's configuration folder is.
void QtUserFilesTest::folderHoldsTheSettingsFile() {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // QSettings and Folder are both resolved while the variable points into the temporary folder.
    qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral("config")).toUtf8());
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                             QStringLiteral("Brindlecot"), QStringLiteral("Brindlecot"));
    const std::string folder = QtUserFiles().Folder();
    // The variable is restored before any QCOMPARE, because a failing comparison returns from the
    // function at once.
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(QString::fromStdString(folder), QFileInfo(settings.fileName()).absolutePath());
    // The organisation name becomes a folder under the configuration folder.
    QCOMPARE(folder, Path(QStringLiteral("config/Brindlecot")));
}

void QtUserFilesTest::copyMakesTheFolderAndTheFile() {
    const QString target = folder_.filePath(QStringLiteral("new/deeper/commands.ini"));
    QtUserFiles files;
    QCOMPARE(files.CopyToNewFile(Path(QStringLiteral("shipped.ini")), target.toStdString()),
             std::string());
    QCOMPARE(Contents(target), QByteArray("[quit]\ncmd=!bye\n"));
    // Hidden files are listed too, so that no extra file of any kind is left beside the copy.
    QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("commands.ini")});
}

void QtUserFilesTest::copyNeverReplacesAFile() {
    Write(QStringLiteral("own.ini"), "[quit]\ncmd=!mine\n");
    QtUserFiles files;
    const std::string error =
        files.CopyToNewFile(Path(QStringLiteral("shipped.ini")), Path(QStringLiteral("own.ini")));
    // The failure is reported as a non-empty error string, and the user's own file keeps its
    // bytes.
    QVERIFY(!error.empty());
    QCOMPARE(Contents(folder_.filePath(QStringLiteral("own.ini"))),
             QByteArray("[quit]\ncmd=!mine\n"));
}

void QtUserFilesTest::copyOfAMissingFileFails() {
    QtUserFiles files;
    const std::string error = files.CopyToNewFile(Path(QStringLiteral("gone.ini")),
                                                  Path(QStringLiteral("made/commands.ini")));
    // The error names the missing source, and the target's parent folder is never made.
    QVERIFY(error.find("gone.ini") != std::string::npos);
    QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("made"))));
}

// Only a QCoreApplication is made, since no widgets are used.
QTEST_GUILESS_MAIN(QtUserFilesTest)
#include "user_files_qt_test.moc"
