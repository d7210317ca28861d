#include "adapters/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <string>

#include <unistd.h>

using brindlecot::SectionPrivacy;
using brindlecot::SettingEntry;
using brindlecot::StoreWrite;
using brindlecot::qt::QtSettingsStore;

Q_DECLARE_METATYPE(std::string)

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

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a store over the file makes of it: the damage it reports with its
// first write, which it makes in a copy of the file.
std::string DamageSeenIn(const QString& path) {
    const QString copy = path + QStringLiteral(".seen");
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        return "<no copy>";
    }
    const StoreWrite write = QtSettingsStore(copy.toStdString()).SaveSetting("Seen", "Key", "x");
    return write.Written() ? write.damage : write.failure;
}

// Bytes as a program that is no text editor leaves them: NULs and all.
QByteArray Garbage() {
    QByteArray bytes(3000, '\0');
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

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
    void whatTheStoreWritesIsNeverTakenForDamage();
    void aDamagedFileIsCopiedAsideBeforeItIsWrittenAnew_data();
    void aDamagedFileIsCopiedAsideBeforeItIsWrittenAnew();
    void whatTheSystemRefusesIsReportedAndLeftAsItWas_data();
    void whatTheSystemRefusesIsReportedAndLeftAsItWas();
    void aSaveKilledAtAnyMomentLeavesAWholeFile();
    void replacingASectionLeavesExactlyItsEntries();
    void removingAMissingSectionLeavesTheFileAlone();
    void aValueSavedAsItStandsLeavesTheFileAlone();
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

void QtSettingsStoreTest::whatTheStoreWritesIsNeverTakenForDamage() {
    QCOMPARE(DamageSeenIn(QString::fromStdString(FilePath())), std::string());
}

void QtSettingsStoreTest::aDamagedFileIsCopiedAsideBeforeItIsWrittenAnew_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::string>("damage");
    QTest::addColumn<std::string>("launchRead");
    const QByteArray launch = "[Launch0]\nName=calc\n";
    QTest::newRow("binary garbage")
        << launch + Garbage() << std::string("line 3 cannot be read") << std::string("calc");
    QTest::newRow("a cut line") << launch + "[Settings]\nOnTop=True\nMainLe"
                                << std::string("line 5 cannot be read") << std::string("calc");
    QTest::newRow("more than 1 MiB")
        << launch + ";" + QByteArray(1 << 20, 'x') + "\n"
        << std::string("it is larger than 1 MiB") << std::string("Program");
}

// The values that can be read stay, the new one joins them, and the file as
// it was is kept beside it.
void QtSettingsStoreTest::aDamagedFileIsCopiedAsideBeforeItIsWrittenAnew() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::string, damage);
    QFETCH(std::string, launchRead);
    const QString path = folder_.filePath(QStringLiteral("damaged.ini"));
    QFile::remove(path + ".damaged");
    QVERIFY(Write(path, bytes));

    QtSettingsStore store(path.toStdString());
    QCOMPARE(store.GetSetting("Launch0", "Name", "Program"), launchRead);
    const StoreWrite first = store.SaveSetting("Settings", "OnTop", "False");
    const StoreWrite second = store.SaveSetting("Settings", "MainLeft", "300");

    QVERIFY2(first.Written(), first.failure.c_str());
    QCOMPARE(first.damagedCopy, path.toStdString() + ".damaged");
    QCOMPARE(first.damage, damage);
    QCOMPARE(first.place, path.toStdString());
    QVERIFY(second.Written() && second.damagedCopy.empty());
    QCOMPARE(Contents(path + ".damaged"), bytes);
    QCOMPARE(DamageSeenIn(path), std::string());
    const QtSettingsStore reader(path.toStdString());
    QCOMPARE(reader.GetSetting("Launch0", "Name", "Program"), launchRead);
    QCOMPARE(reader.GetSetting("Settings", "OnTop", "True"), std::string("False"));
    QCOMPARE(reader.GetSetting("Settings", "MainLeft", "200"), std::string("300"));
}

void QtSettingsStoreTest::whatTheSystemRefusesIsReportedAndLeftAsItWas_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("output");
    // Each script gets the probe, a folder of its own ($D) and the file there
    // ($F, holding MainLeft=12), and runs the probe as nobody or on a full
    // disk; the file's text is printed after the probe's lines.
    const QString asNobody =
        QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups \"$PROBE\" \"$F\" "
                       "save Settings MainLeft 300 read Settings MainLeft; cat \"$F\"");
    const QString unchanged = QStringLiteral("[Settings]\nMainLeft=12\n");
    QTest::newRow("a read-only file")
        << "chmod 444 \"$F\"; " + asNobody
        << "failed: the file is read-only or belongs to someone else\n300\n" + unchanged;
    QTest::newRow("someone else's file, unreadable")
        << "chmod 600 \"$F\"; " + asNobody
        << "failed: it cannot be read, so it is left as it is\n<none>\n" + unchanged;
    QTest::newRow("a read-only folder")
        << "chmod 666 \"$F\"; chmod 555 \"$D\"; " + asNobody
        << "failed: its folder is read-only or belongs to someone else\n300\n" + unchanged;
    QTest::newRow("a full disk")
        << QStringLiteral("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs \"$D\" && "
                          "printf \"[Settings]\\nMainLeft=12\\n\" >\"$F\" && "
                          "{ dd if=/dev/zero of=\"$D/filler\" bs=4k 2>/dev/null; "
                          "\"$PROBE\" \"$F\" save Settings MainLeft 300 "
                          "save Settings MainTop 400 read Settings MainLeft; cat \"$F\"; }'")
        << "failed: the disk is full\nfailed: the disk is full\n300\n" + unchanged;
    // What could not be written is tried again, though the store reads it
    // back as if it had been.
    QTest::newRow("a full disk, the same value again")
        << QStringLiteral("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs \"$D\" && "
                          "printf \"[Settings]\\nMainLeft=12\\n\" >\"$F\" && "
                          "{ dd if=/dev/zero of=\"$D/filler\" bs=4k 2>/dev/null; "
                          "\"$PROBE\" \"$F\" save Settings MainLeft 300 "
                          "save Settings MainLeft 300; cat \"$F\"; }'")
        << "failed: the disk is full\nfailed: the disk is full\n" + unchanged;
}

// The tests run as root, who may write anything: the probe runs as nobody,
// or in a mount namespace of its own with a tiny file system.
void QtSettingsStoreTest::whatTheSystemRefusesIsReportedAndLeftAsItWas() {
    QFETCH(QString, script);
    QFETCH(QString, output);
    if (geteuid() != 0) {
        QSKIP("needs root, to run the store as another user or on a file system of its own");
    }
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = base.filePath(QStringLiteral("store"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ExeOther));
    const QString file = folder + QStringLiteral("/Brindlecot.ini");
    QVERIFY(Write(file, "[Settings]\nMainLeft=12\n"));

    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PROBE"), QStringLiteral(BRINDLECOT_SETTINGS_PROBE));
    environment.insert(QStringLiteral("D"), folder);
    environment.insert(QStringLiteral("F"), file);
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    QVERIFY(shell.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), output);
}

namespace {

// What is wrong with a file the soak probe wrote, or empty if it is whole:
// only the section and whole values, as a half file would end in a cut value
// or lack its section.
QString SoakFileDamage(const QString& path, int filler) {
    const QRegularExpression whole(QStringLiteral("^Key\\d+=\\d+:x{%1}$").arg(filler));
    const QList<QByteArray> lines = Contents(path).split('\n');
    if (!lines.isEmpty() && lines.front() != "[Soak]" && !lines.front().isEmpty()) {
        return QStringLiteral("no section");
    }
    for (const QByteArray& line : lines.mid(1)) {
        if (!line.isEmpty() && !whole.match(QString::fromLatin1(line)).hasMatch()) {
            return QString::fromLatin1(line.left(40));
        }
    }
    return {};
}

} // namespace

// Each kill falls at a random moment of a loop that rewrites a file of
// some 80 KB; the store replaces the file in one step, so what is left is
// always the file before a save or after it.
void QtSettingsStoreTest::aSaveKilledAtAnyMomentLeavesAWholeFile() {
    constexpr int kKeys = 40;
    constexpr int kFiller = 2000;
    const QDir killed(folder_.filePath(QStringLiteral("killed")));
    const QString path = killed.filePath(QStringLiteral("soak.ini"));
    QVERIFY(QDir().mkpath(killed.path()));
    int keysBefore = 0;
    for (int kill = 0; kill < 25; ++kill) {
        QProcess probe;
        probe.start(
            QStringLiteral(BRINDLECOT_SETTINGS_PROBE),
            {path, QStringLiteral("rounds"), QString::number(kKeys), QString::number(kFiller)});
        QVERIFY(probe.waitForStarted());
        QTest::qWait(static_cast<int>(QRandomGenerator::global()->bounded(20, 120)));
        probe.kill();
        QVERIFY(probe.waitForFinished());

        if (!QFile::exists(path)) {
            continue; // killed before its first save
        }
        const QString damage = SoakFileDamage(path, kFiller);
        QVERIFY2(damage.isEmpty(), qPrintable(damage));
        const QtSettingsStore reader(path.toStdString());
        int keys = 0;
        for (int key = 0; key < kKeys; ++key) {
            const std::string value = reader.GetSetting("Soak", "Key" + std::to_string(key), "");
            if (!value.empty()) {
                ++keys;
                QCOMPARE(value.size() - value.find(':') - 1, std::size_t{kFiller});
            }
        }
        QVERIFY2(keys >= keysBefore, "a kill lost values saved before it");
        keysBefore = keys;
    }
    QVERIFY2(keysBefore > 0, "no save finished before the kills");
    // Besides the file, only QSettings' lock files are left and, rarely, a
    // whole copy by a temporary name: Qt replaces a file by linking the
    // finished copy under such a name and renaming it over the file, and a
    // kill between the two leaves it.
    QStringList left = killed.entryList(QDir::Files);
    left.removeIf(
        [](const QString& name) { return name.startsWith(QStringLiteral("soak.ini.lock")); });
    QVERIFY(left.removeOne(QStringLiteral("soak.ini")));
    for (const QString& name : left) {
        QVERIFY2(name.startsWith(QStringLiteral("soak.ini.")), qPrintable(name));
        const QString damage = SoakFileDamage(killed.filePath(name), kFiller);
        QVERIFY2(damage.isEmpty(), qPrintable(name + QStringLiteral(": ") + damage));
    }
}

void QtSettingsStoreTest::replacingASectionLeavesExactlyItsEntries() {
    const std::string path = folder_.filePath("section.ini").toStdString();
    QtSettingsStore store(path);
    store.SaveSetting("Settings", "OnTop", "False");
    for (const char* key : {"1", "2", "3", "stray"}) {
        store.SaveSetting("History", key, "old");
    }
    const SettingEntry entries[] = {{"1", "new one"}, {"2", "a/b, c"}};
    QVERIFY(store.ReplaceSection("History", entries, SectionPrivacy::Ordinary).Written());

    const QtSettingsStore reader(path);
    QCOMPARE(reader.GetSetting("History", "1", ""), std::string("new one"));
    QCOMPARE(reader.GetSetting("History", "2", ""), std::string("a/b, c"));
    QCOMPARE(reader.GetSetting("History", "3", "gone"), std::string("gone"));
    QCOMPARE(reader.GetSetting("History", "stray", "gone"), std::string("gone"));
    QCOMPARE(reader.GetSetting("Settings", "OnTop", ""), std::string("False"));

    QVERIFY(store.ReplaceSection("History", {}, SectionPrivacy::Ordinary).Written());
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

// The console saves its skin's name at every start: the file stays as it
// is while the value is the one it holds.
void QtSettingsStoreTest::aValueSavedAsItStandsLeavesTheFileAlone() {
    const std::string path = folder_.filePath("same.ini").toStdString();
    QVERIFY(QtSettingsStore(path).SaveSetting("Skin", "Name", "default.ini").Written());
    const auto inode = InodeOf(path);
    QtSettingsStore store(path);
    QVERIFY(store.SaveSetting("Skin", "Name", "default.ini").Written());
    QCOMPARE(InodeOf(path), inode);
    QVERIFY(store.SaveSetting("Skin", "Name", "other.ini").Written());
    QVERIFY(InodeOf(path) != inode);
    QCOMPARE(QtSettingsStore(path).GetSetting("Skin", "Name", ""), std::string("other.ini"));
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
