/*
 * Drives the Qt file dialog port through real QFileDialog windows. A ModalDriver callback acts on
 * each dialog as it opens, either cancelling it or typing names into its file name box and
 * accepting. Each test builds a record whose file field is the buffer the core hands over, runs
 * RunOpen or RunSave, and compares that buffer afterwards with an expected layout of NUL-ended
 * paths written over the untouched tail. NameFilters is checked on its own against NUL-separated
 * description and pattern pairs.
 */
#include "adapters/qt/qt_file_dialog.h"
#include "support/qt_modal_driver.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <string>

using brindlecot::FileDialogRecord;
using brindlecot::kFileBufferSize;
using brindlecot::kOfnAllowMultiSelect;
using brindlecot::kOfnExplorer;
using brindlecot::kOfnHideReadOnly;
using brindlecot::qt::NameFilters;
using brindlecot::qt::QtFileDialogPort;
using brindlecot::test::ModalDriver;

// Lets std::string serve as a QTest data column type, as the file and filter columns in the row
// tables need.
Q_DECLARE_METATYPE(std::string)

namespace {

// kSingle is the base flag set for choosing one file; kMultiple adds the multi-select flag, which
// changes the layout the answer is written in.
constexpr std::uint32_t kSingle = kOfnExplorer | kOfnHideReadOnly;
constexpr std::uint32_t kMultiple = kSingle | kOfnAllowMultiSelect;

// As the core hands it over: one NUL, then spaces.
std::string EmptyBuffer() {
    // Only the first byte is NUL; the spaces after it let a test see exactly how far an answer
    // overwrote the buffer.
    std::string buffer(kFileBufferSize, ' ');
    buffer[0] = '\0';
    return buffer;
}

// The answer written over the buffer's start; the rest stays.
std::string Over(const std::string& answer) {
    const std::string buffer = EmptyBuffer();
    // For example, a 10-byte answer keeps the buffer's bytes from index 10 on, so the result stays
    // buffer-sized; an answer at least as long as the buffer is returned alone.
    return answer.size() >= buffer.size() ? answer : answer + buffer.substr(answer.size());
}

std::string Nul(int count = 1) {
    return std::string(static_cast<std::size_t>(count), '\0');
}

// Types the names as a user would, each in quotes, and presses the button.
void Choose(QFileDialog& dialog, const QString& names) {
    // fileNameEdit is the name box of Qt's widget-based dialog, so it is found only when native
    // dialogs are off; QVERIFY returns from this helper early if it is missing.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    edit->setText(names);
    // The file dialog's own accept (protected there) checks the names.
    static_cast<QDialog&>(dialog).accept();
}

} // namespace

class QtFileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cancelLeavesTheBufferAndTheRecordSetsUpTheDialog();
    void aChoiceIsWrittenOverTheBuffer_data();
    void aChoiceIsWrittenOverTheBuffer();
    void saveAddsTheDefaultExtensionAndReplacesWithoutAsking();
    void filterPairsBecomeNameFilters_data();
    void filterPairsBecomeNameFilters();

private:
    FileDialogRecord Record(std::uint32_t flags) const;
    std::string Path(const QString& name) const { return folder_.filePath(name).toStdString(); }
    void Touch(const QString& name) const;

    // Holds every file the tests pick; by default the temporary folder and its contents are
    // removed with the test object.
    QTemporaryDir folder_;
    // A 120-character folder and a 150-character file name, so the chosen path runs past the
    // buffer.
    QString longName_;
};

void QtFileDialogTest::Touch(const QString& name) const {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void QtFileDialogTest::initTestCase() {
    QVERIFY(folder_.isValid());
    longName_ = QString(120, QLatin1Char('d')) + QLatin1Char('/') + QString(150, QLatin1Char('f'));
    QVERIFY(QDir(folder_.path()).mkpath(QString(120, QLatin1Char('d'))));
    // The names are a.txt, a name with a space, a UTF-8 name and the long name; the choice rows
    // need these files to exist, since accept checks the names.
    for (const QString& name : {QStringLiteral("a.txt"), QStringLiteral("b c.txt"),
                                QString::fromUtf8("\xC3\xA9t\xC3\xA9.txt"), longName_}) {
        Touch(name);
    }
}

FileDialogRecord QtFileDialogTest::Record(std::uint32_t flags) const {
    FileDialogRecord record;
    // Every test starts in the temporary folder with the core's empty buffer, so results can be
    // compared against EmptyBuffer or Over.
    record.initialDirectory = folder_.path().toStdString();
    record.flags = flags;
    record.file = EmptyBuffer();
    return record;
}

void QtFileDialogTest::cancelLeavesTheBufferAndTheRecordSetsUpTheDialog() {
    QWidget owner;
    FileDialogRecord record = Record(kSingle);
    // The owner travels as an integer address, and the dialog's parent widget must come back as
    // this same widget.
    record.owner = reinterpret_cast<std::uintptr_t>(&owner);
    record.title = "Launch Path";
    record.filter = std::string("Skins\0*.ini\0All files\0*.*\0", 28);
    QString title;
    QString directory;
    QStringList filters;
    QWidget* parent = nullptr;
    // Starts true, so the final check fails unless the callback saw the native-dialog option
    // turned off.
    bool native = true;
    ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        directory = dialog.directory().path();
        filters = dialog.nameFilters();
        parent = dialog.parentWidget();
        native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
        // Rejecting stands for the user's cancel, and the buffer must come back exactly as
        // EmptyBuffer gave it.
        dialog.reject();
    });

    QtFileDialogPort().RunOpen(record);

    QVERIFY(driver.Acted());
    QCOMPARE(record.file, EmptyBuffer());
    QCOMPARE(title, QStringLiteral("Launch Path"));
    QCOMPARE(directory, QDir(folder_.path()).path());
    // Each description and pattern pair becomes one name filter, with *.* shown as *.
    QCOMPARE(filters, (QStringList{"Skins (*.ini)", "All files (*)"}));
    QCOMPARE(parent, &owner);
    QVERIFY(!native);
}

void QtFileDialogTest::aChoiceIsWrittenOverTheBuffer_data() {
    QTest::addColumn<std::uint32_t>("flags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("file");
    const std::string folder = folder_.path().toStdString();
    // A single choice is the full path and one NUL, written over the buffer.
    QTest::newRow("one file") << kSingle << "a.txt" << Over(Path("a.txt") + Nul());
    QTest::newRow("UTF-8 name") << kSingle << QString::fromUtf8("\xC3\xA9t\xC3\xA9.txt")
                                << Over(Path(QString::fromUtf8("\xC3\xA9t\xC3\xA9.txt")) + Nul());
    // With multi-select on, one chosen file is its full path followed by two NULs.
    QTest::newRow("one where several were allowed")
        << kMultiple << "\"a.txt\"" << Over(Path("a.txt") + Nul(2));
    // Several files are the folder, then each bare name, each followed by a NUL, with one more NUL
    // at the end; the quotes keep the space inside b c.txt.
    QTest::newRow("several") << kMultiple << "\"a.txt\" \"b c.txt\""
                             << Over(folder + Nul() + "a.txt" + Nul() + "b c.txt" + Nul(2));
    // No Over here: the expected value is the path and its NUL alone, with none of the buffer's
    // tail left.
    QTest::newRow("longer than the buffer") << kSingle << longName_ << Path(longName_) + Nul();
}

void QtFileDialogTest::aChoiceIsWrittenOverTheBuffer() {
    QFETCH(std::uint32_t, flags);
    QFETCH(QString, typed);
    QFETCH(std::string, file);
    FileDialogRecord record = Record(flags);
    ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) { Choose(dialog, typed); });

    QtFileDialogPort().RunOpen(record);

    QVERIFY(driver.Acted());
    QCOMPARE(QString::fromStdString(record.file), QString::fromStdString(file));
}

// The console's dialogs do not ask to confirm; a box asking would never be
// answered here and the dialog would time out unchosen.
void QtFileDialogTest::saveAddsTheDefaultExtensionAndReplacesWithoutAsking() {
    // new has no file yet, while a with the default extension becomes a.txt, which initTestCase
    // made, so the second pass must replace a file.
    for (const QString& typed : {QStringLiteral("new"), QStringLiteral("a")}) {
        FileDialogRecord record = Record(kSingle);
        record.defaultExtension = "txt";
        bool saving = false;
        ModalDriver<QFileDialog> driver([&](QFileDialog& dialog) {
            saving = dialog.acceptMode() == QFileDialog::AcceptSave;
            Choose(dialog, typed);
        });

        QtFileDialogPort().RunSave(record);

        QVERIFY(saving);
        // Typed a becomes the folder's a.txt plus one NUL, written over the buffer.
        QCOMPARE(QString::fromStdString(record.file),
                 QString::fromStdString(Over(Path(typed + ".txt") + Nul())));
    }
}

void QtFileDialogTest::filterPairsBecomeNameFilters_data() {
    QTest::addColumn<std::string>("filter");
    QTest::addColumn<QStringList>("names");
    // *.* turns into the all-files pattern *.
    QTest::newRow("all files") << std::string("All files\0*.*\0", 14)
                               << QStringList{"All files (*)"};
    // Patterns are split at semicolons and the blank before *.gif is dropped; case is kept, and
    // the description keeps its own brackets. The length 45 stops before the last NUL, so the
    // final pattern ends with the string.
    QTest::newRow("several patterns")
        << std::string("Pictures\0*.bmp;*.PNG; *.gif\0Skins (INI)\0*.ini\0", 45)
        << QStringList{"Pictures (*.bmp *.PNG *.gif)", "Skins (INI) (*.ini)"};
    // A description with no pattern after it yields no filter, and an empty string yields none at
    // all.
    QTest::newRow("description without pattern") << std::string("Odd\0", 4) << QStringList{};
    QTest::newRow("empty") << std::string() << QStringList{};
}

void QtFileDialogTest::filterPairsBecomeNameFilters() {
    QFETCH(std::string, filter);
    QFETCH(QStringList, names);
    QCOMPARE(NameFilters(filter), names);
}

QTEST_MAIN(QtFileDialogTest)
#include "file_dialog_qt_test.moc"
