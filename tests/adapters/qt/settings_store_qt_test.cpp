#include "adapters/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <string>

using brindlecot::SectionPrivacy;
using brindlecot::SettingEntry;
using brindlecot::qt::QtSettingsStore;

namespace {

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// Names that INI files or QSettings give a meaning of their own, names that
// differ only in case or slashes, and values that look like INI syntax.
const Entry kEntries[] = {
    {"Launch12", "Name", "Notepad"},
    {"Launch12", "name", "lower-case twin"},
    {"Skin", "Dir", "/home/\xC3\xA9l\xC3\xA8ve/skins/"},
    {"Settings", "History3", "#1+2"},
    {"Settings", "a/b", "slash"},
    {"Settings", "a//b", "double slash"},
    {"Settings", "/a/b/", "outer slashes"},
    {"Settings", "back\\slash", "C:\\dir\\"},
    {"Settings", "100%", "%2F"},
    {"Settings", "%2F", "not a slash"},
    {"Settings", "", "empty key"},
    {"Settings", "sp ace=[x];#", ", comma"},
    {"Settings", "\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"Settings", "quotes", "\"a,b\" \"c\""},
    {"Settings", "spaces", "  both ends  "},
    {"Settings", "variant", "@Variant(x)"},
    {"Settings", "break", "line\nbreak\ttab"},
    {"Settings", "empty", ""},
    {"General", "Key", "the General section"},
    {"", "Key", "the empty section"},
    {"a/b", "Key", "slash in a section"},
    {"[Odd]", "Key", "brackets"},
};

} // namespace

class QtSettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void valuesRoundTripExactlyThroughTheFile_data();
    void valuesRoundTripExactlyThroughTheFile();
    void missingKeysGiveTheDefault();
    void deleteRemovesOnlyThatKey();
    void aSavedValueReplacesTheOldOne();
    void theDefaultStoreLivesInTheUsersConfigFolder();
    void replacingASectionLeavesExactlyItsEntries();
    void removingAMissingSectionLeavesTheFileAlone();
    void aPrivateSectionKeepsTheFileToItsOwner_data();
    void aPrivateSectionKeepsTheFileToItsOwner();

private:
    static ino_t InodeOf(const std::string& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    }
    std::string FilePath() const { return folder_.filePath("store.ini").toStdString(); }

    QTemporaryDir folder_;
    std::unique_ptr<QtSettingsStore> writer_; // stays open: its writes must be on disk already
};

void QtSettingsStoreTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // Before any QSettings exists: it reads the folder once.
    qputenv("XDG_CONFIG_HOME", folder_.filePath("config").toUtf8());
    writer_ = std::make_unique<QtSettingsStore>(FilePath());
    for (const Entry& entry : kEntries) {
        writer_->SaveSetting(entry.section, entry.key, entry.value);
    }
}

void QtSettingsStoreTest::valuesRoundTripExactlyThroughTheFile_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
        const Entry& entry = kEntries[i];
        QTest::addRow("[%s] %s", entry.section.c_str(), entry.key.c_str()) << i;
    }
}

// Read by a second store: the first one's writes are in the file, and no
// two of the names share a place in it.
void QtSettingsStoreTest::valuesRoundTripExactlyThroughTheFile() {
    QFETCH(int, index);
    const Entry& entry = kEntries[index];
    const QtSettingsStore reader(FilePath());
    QCOMPARE(reader.GetSetting(entry.section, entry.key, "default"), entry.value);
}

void QtSettingsStoreTest::missingKeysGiveTheDefault() {
    const QtSettingsStore reader(FilePath());
    QCOMPARE(reader.GetSetting("Settings", "MainLeft", "200"), std::string("200"));
    QCOMPARE(reader.GetSetting("Launch99", "Path", "C:\\"), std::string("C:\\"));
    QCOMPARE(reader.GetSetting("settings", "History3", "none"), std::string("none"));
    QCOMPARE(reader.GetSetting("Settings", "a", "none"), std::string("none"));
    // An empty value is a value, not a missing one.
    QCOMPARE(reader.GetSetting("Settings", "empty", "default"), std::string());
    QVERIFY(reader.Contains("Settings", "empty"));
    QVERIFY(!reader.Contains("Settings", "MainLeft"));
    QVERIFY(!reader.Contains("Launch99", "Path"));
}

void QtSettingsStoreTest::deleteRemovesOnlyThatKey() {
    QtSettingsStore store(folder_.filePath("delete.ini").toStdString());
    store.SaveSetting("Launch3", "Name", "calc");
    store.SaveSetting("Launch3", "Path", "gnome-calculator");
    store.DeleteSetting("Launch3", "Name");
    store.DeleteSetting("Launch3", "Missing");
    store.DeleteSetting("Launch4", "Name");

    const QtSettingsStore reader(folder_.filePath("delete.ini").toStdString());
    QCOMPARE(reader.GetSetting("Launch3", "Name", "Program"), std::string("Program"));
    QCOMPARE(reader.GetSetting("Launch3", "Path", ""), std::string("gnome-calculator"));
    QVERIFY(!reader.Contains("Launch3", "Name"));
}

void QtSettingsStoreTest::aSavedValueReplacesTheOldOne() {
    QtSettingsStore store(folder_.filePath("replace.ini").toStdString());
    store.SaveSetting("Settings", "OnTop", "True");
    store.SaveSetting("Settings", "OnTop", "False");
    QCOMPARE(QtSettingsStore(folder_.filePath("replace.ini").toStdString())
                 .GetSetting("Settings", "OnTop", "True"),
             std::string("False"));
}

void QtSettingsStoreTest::theDefaultStoreLivesInTheUsersConfigFolder() {
    QtSettingsStore store;
    store.SaveSetting("Skin", "Name", "default.ini");
    const QString file = folder_.filePath("config/Brindlecot/Brindlecot.ini");
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QCOMPARE(QtSettingsStore(file.toStdString()).GetSetting("Skin", "Name", ""),
             std::string("default.ini"));
}

void QtSettingsStoreTest::replacingASectionLeavesExactlyItsEntries() {
    const std::string path = folder_.filePath("section.ini").toStdString();
    QtSettingsStore store(path);
    store.SaveSetting("Settings", "OnTop", "False");
    for (const char* key : {"1", "2", "3", "stray"}) {
        store.SaveSetting("History", key, "old");
    }
    const SettingEntry entries[] = {{"1", "new one"}, {"2", "a/b, c"}};
    store.ReplaceSection("History", entries, SectionPrivacy::Ordinary);

    const QtSettingsStore reader(path);
    QCOMPARE(reader.GetSetting("History", "1", ""), std::string("new one"));
    QCOMPARE(reader.GetSetting("History", "2", ""), std::string("a/b, c"));
    QCOMPARE(reader.GetSetting("History", "3", "gone"), std::string("gone"));
    QCOMPARE(reader.GetSetting("History", "stray", "gone"), std::string("gone"));
    QCOMPARE(reader.GetSetting("Settings", "OnTop", ""), std::string("False"));

    store.ReplaceSection("History", {}, SectionPrivacy::Ordinary);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("[History]"), "no entries remove the section");
}

// Every start without a kept history removes the section: that must not
// rewrite the file each time.
void QtSettingsStoreTest::removingAMissingSectionLeavesTheFileAlone() {
    const std::string path = folder_.filePath("untouched.ini").toStdString();
    QtSettingsStore(path).SaveSetting("Settings", "OnTop", "True");
    const auto inode = InodeOf(path);
    QtSettingsStore(path).ReplaceSection("History", {}, SectionPrivacy::OwnerOnly);
    QCOMPARE(InodeOf(path), inode);
}

void QtSettingsStoreTest::aPrivateSectionKeepsTheFileToItsOwner_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<SectionPrivacy>("privacy");
    QTest::addColumn<bool>("ownerOnly");
    QTest::newRow("new file, private") << false << SectionPrivacy::OwnerOnly << true;
    QTest::newRow("readable file, private") << true << SectionPrivacy::OwnerOnly << true;
    QTest::newRow("readable file, ordinary") << true << SectionPrivacy::Ordinary << false;
}

// Checked before and after later writes, which replace the file.
void QtSettingsStoreTest::aPrivateSectionKeepsTheFileToItsOwner() {
    QFETCH(bool, fileExists);
    QFETCH(SectionPrivacy, privacy);
    QFETCH(bool, ownerOnly);
    const QString path =
        folder_.filePath(QStringLiteral("private/%1.ini").arg(QTest::currentDataTag()));
    QtSettingsStore store(path.toStdString());
    if (fileExists) {
        store.SaveSetting("Settings", "OnTop", "True");
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const SettingEntry entries[] = {{"1", "secret"}};
    store.ReplaceSection("History", entries, privacy);
    store.SaveSetting("Settings", "MainLeft", "15");

    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                        QFileDevice::WriteOther;
    QCOMPARE((QFile(path).permissions() & others) == 0, ownerOnly);
    QCOMPARE(QtSettingsStore(path.toStdString()).GetSetting("History", "1", ""),
             std::string("secret"));
}

QTEST_MAIN(QtSettingsStoreTest)
#include "settings_store_qt_test.moc"
