/*
 * Checks QtFileLookup::IsOrdinaryFile against a temporary tree. The tree holds plain files, a
 * hidden file, a hidden folder, a real folder and symbolic links to a file, to a folder and to a
 * missing target. Each data row names a path and whether it should count; only visible regular
 * files count, whether reached directly or through a link.
 */
#include "adapters/qt/qt_file_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using brindlecot::qt::QtFileLookup;

// Needed so std::string can be a QTest data column.
Q_DECLARE_METATYPE(std::string)

class QtFileLookupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyVisibleRegularFilesAreOrdinary_data();
    void onlyVisibleRegularFilesAreOrdinary();

private:
    std::string Path(const char* name) const {
        return folder_.filePath(QString::fromUtf8(name)).toStdString();
    }
    void Touch(const QString& name) const;

    QTemporaryDir folder_;
};

void QtFileLookupTest::Touch(const QString& name) const {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void QtFileLookupTest::initTestCase() {
    QVERIFY(folder_.isValid());
    const QDir folder(folder_.path());
    QVERIFY(folder.mkpath(QStringLiteral("sub")));
    // .config is a hidden folder that holds a visible file, showing that only the last name's
    // leading dot matters.
    QVERIFY(folder.mkpath(QStringLiteral(".config")));
    Touch(QStringLiteral("skin.ini"));
    Touch(QString::fromUtf8("\xC3\xA9t\xC3\xA9 skin.ini"));
    Touch(QStringLiteral(".hidden.ini"));
    Touch(QStringLiteral(".config/inside.ini"));
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("skin.ini")),
                        folder_.filePath(QStringLiteral("link.ini"))));
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("sub")),
                        folder_.filePath(QStringLiteral("folder-link"))));
    // gone.ini is never created, so this link points nowhere.
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("gone.ini")),
                        folder_.filePath(QStringLiteral("dangling.ini"))));
}

void QtFileLookupTest::onlyVisibleRegularFilesAreOrdinary_data() {
    QTest::addColumn<std::string>("path");
    QTest::addColumn<bool>("ordinary");
    QTest::newRow("file") << Path("skin.ini") << true;
    QTest::newRow("UTF-8 name with a space") << Path("\xC3\xA9t\xC3\xA9 skin.ini") << true;
    QTest::newRow("link to a file") << Path("link.ini") << true;
    // True, because a hidden folder does not make the file inside it hidden.
    QTest::newRow("in a hidden folder") << Path(".config/inside.ini") << true;
    QTest::newRow("hidden file") << Path(".hidden.ini") << false;
    QTest::newRow("folder") << Path("sub") << false;
    QTest::newRow("link to a folder") << Path("folder-link") << false;
    QTest::newRow("dangling link") << Path("dangling.ini") << false;
    QTest::newRow("missing") << Path("missing.ini") << false;
    // Several .ini files exist, yet the pattern is not expanded and matches no file of that name.
    QTest::newRow("wildcard") << Path("*.ini") << false;
    QTest::newRow("empty") << std::string() << false;
    // Cut at the NUL, this would be skin.ini, an existing file, so the whole string must be judged
    // and refused.
    QTest::newRow("NUL inside") << Path("skin.ini") + std::string(1, '\0') + "x" << false;
}

void QtFileLookupTest::onlyVisibleRegularFilesAreOrdinary() {
    QFETCH(std::string, path);
    QFETCH(bool, ordinary);
    QCOMPARE(QtFileLookup().IsOrdinaryFile(path), ordinary);
}

QTEST_MAIN(QtFileLookupTest)
#include "file_lookup_qt_test.moc"
