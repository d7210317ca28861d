// The boxes as the core sees them: UTF-8 offsets over UTF-16 positions, the
// change notification, and the command box's keys and dropped files driving
// the real console.

#include "adapters/qt/qt_console_window.h"
#include "adapters/qt/qt_text_box.h"
#include "adapters/qt/qt_x11_windows.h"
#include "support/console_wiring.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

// The real console window under the real console, with recording fakes for
// every other port and part.
const qt::X11Windows kWindows;

// Each test function gets a fresh one through init(). The constructor connects the window to the
// console and loads the commands from the console's alias file. It then completes the empty line
// once, as the completion test does again after it changes the launch names.
struct QtConsoleWiring : ConsoleWiring<qt::QtConsoleWindow> {
    QtConsoleWiring() : ConsoleWiring(QIcon(), kWindows) {
        view.Connect(console);
        commands.LoadCommands(console.AliasFilePath());
        completion.CompleteCommand("");
    }
};

// Table rows are written as UTF-8 byte escapes, and this turns them into the UTF-16 QString the
// line edit holds.
QString Utf16(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The event is built by hand so that a test can set the auto-repeat flag on a press or a release,
// as a held key does.
void SendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

// Characters as a keyboard layout that has them sends them (QTest types
// ASCII only).
void Type(QWidget* widget, const QString& text) {
    // Each UTF-16 unit goes as its own press and release, carrying Key_unknown and the unit as
    // text. A character outside the basic plane would therefore go as two halves.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// A drag over the box that ends in a drop, as the window system delivers it;
// whether the box took the drag.
bool DragAndDrop(QWidget* box, const QList<QUrl>& urls, Qt::KeyboardModifiers modifiers) {
    // The same data and point serve both events, as they would in one drag.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(box, &enter);
    // A box that refuses the enter never sees the drop, as with a real drag.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(box, &drop);
    // Work posted while the drop was handled runs before the caller looks at the box text and the
    // launches.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

} // namespace

// The first two tests wrap their own QLineEdit. The rest drive the command box of the fresh
// wiring.
class QtTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { wiring_ = std::make_unique<QtConsoleWiring>(); }
    void cleanup() { wiring_.reset(); }

    // start and length are byte offsets given to Select. boxStart and boxLength are UTF-16 units
    // as the line edit shows them. readStart and readLength are what the box reports back, in
    // bytes.
    void selectionsAreBytesInTheCoreAndUnitsInTheBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("boxStart");
        QTest::addColumn<int>("boxLength");
        QTest::addColumn<int>("readStart");
        QTest::addColumn<int>("readLength");
        QTest::newRow("ascii") << QStringLiteral("abc") << 1 << 1 << 1 << 1 << 1 << 1;
        // In "aüb" the ü is bytes 1 and 2, so selecting bytes 1 and 2 is one unit in the box.
        QTest::newRow("two bytes") << Utf16("a\xC3\xBC"
                                            "b")
                                   << 1 << 2 << 1 << 1 << 1 << 2;
        // Byte 2 falls inside ü, so the start moves back to byte 1. The end stays at byte 4, after
        // "b", so the box shows 2 units and reads back as 3 bytes.
        QTest::newRow("inside a character") << Utf16("a\xC3\xBC"
                                                     "b")
                                            << 2 << 2 << 1 << 2 << 1 << 3;
        // The euro sign takes bytes 0 to 2, so byte 3 is unit 1.
        QTest::newRow("three bytes") << Utf16("\xE2\x82\xAC"
                                              "1")
                                     << 3 << 1 << 1 << 1 << 3 << 1;
        // Four bytes become two UTF-16 units, one character, and read back as the same four bytes.
        QTest::newRow("surrogate pair") << Utf16("a\xF0\x9F\x98\x80"
                                                 "b")
                                        << 1 << 4 << 1 << 2 << 1 << 4;
        // Starting at 2, only one character is left, so a length of 10 is cut to 1.
        QTest::newRow("past the end") << QStringLiteral("abc") << 2 << 10 << 2 << 1 << 2 << 1;
        // A negative start is raised to 0, but the length stays 2; it is not shortened by the part
        // before the text.
        QTest::newRow("before the start") << QStringLiteral("abc") << -3 << 2 << 0 << 2 << 0 << 2;
        // With a zero length nothing is selected, and only the cursor moves.
        QTest::newRow("none") << QStringLiteral("abc") << 2 << 0 << 2 << 0 << 2 << 0;
    }
    void selectionsAreBytesInTheCoreAndUnitsInTheBox() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QLineEdit edit;
        qt::QtTextBox box(edit);
        box.SetText(text.toStdString());
        QCOMPARE(edit.text(), text);
        QCOMPARE(box.Text(), text.toStdString());

        box.Select(start, length);
        // QLineEdit gives -1 as selectionStart when nothing is selected, so the cursor position
        // stands in for the start.
        const int boxStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        QTEST(boxStart, "boxStart");
        QTEST(static_cast<int>(edit.selectedText().size()), "boxLength");
        QTEST(box.SelStart(), "readStart");
        QTEST(box.SelLength(), "readLength");
    }

    // The handler runs inside SetText. Its nested SetText raises a second change, which is
    // recorded after the first: "a" and then "ab".
    void settingTheTextRaisesTheChangeBeforeReturning() {
        QLineEdit edit;
        qt::QtTextBox box(edit);
        std::vector<std::string> seen;
        box.OnChange([&] {
            seen.push_back(box.Text());
            if (box.Text() == "a") {
                box.SetText("ab"); // nested, as completion does
            }
        });
        box.SetText("a");
        QCOMPARE(seen, (std::vector<std::string>{"a", "ab"}));
        // No comparison with the old text is made; each SetText raises the change.
        box.SetText("ab"); // the same text raises it too
        QCOMPARE(seen, (std::vector<std::string>{"a", "ab", "ab"}));
        // Typing raises the change too, and it does so with the updated text.
        QTest::keyClicks(&edit, "c");
        QCOMPARE(seen.back(), std::string("abc"));
    }

    // The typed prefix stays unselected and the completed tail is selected, so the next key typed
    // replaces the tail.
    void typingCompletesWithTheTailSelectedAndBackspaceTakesItBack() {
        QLineEdit* box = wiring_->view.CommandBoxWidget();
        QTest::keyClicks(box, "!l");
        QCOMPARE(box->text(), QStringLiteral("!loadskin"));
        // 2 is the length of the typed "!l".
        QCOMPARE(box->selectionStart(), 2);
        QCOMPARE(box->selectedText(), QStringLiteral("oadskin"));

        QTest::keyClicks(box, "og");
        QCOMPARE(box->text(), QStringLiteral("!log off"));
        QCOMPARE(box->selectionStart(), 4);
        QCOMPARE(box->selectedText(), QStringLiteral(" off"));
        // The completion start is the byte count of the typed "!log"; here bytes and units agree.
        QCOMPARE(wiring_->console.CompletionStart(), 4);

        // The tail and "g" go; the box's own Backspace then removes the tail
        // that "!lo" completed to again.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("!loadskin"));
        QCOMPARE(box->selectionStart(), 3);
        QCOMPARE(box->selectedText(), QStringLiteral("adskin"));
        QCOMPARE(wiring_->console.CompletionStart(), 3);
    }

    void completionCountsCharactersInTheBoxAndBytesInTheCore() {
        wiring_->launches.names = {"\xC3\xBCn\xC3\xAF"}; // "ünï"
        wiring_->completion.CompleteCommand("");
        QLineEdit* box = wiring_->view.CommandBoxWidget();
        // "!ü" is 2 UTF-16 units but 3 bytes, since ü takes two bytes.
        Type(box, QString::fromUtf8("!\xC3\xBC"));
        QCOMPARE(box->text(), QString::fromUtf8("!\xC3\xBCn\xC3\xAF"));
        // In the box the tail "nï" starts at unit 2 and is 2 units long.
        QCOMPARE(box->selectionStart(), 2);
        QCOMPARE(box->selectedText().size(), 2);
        // The core sees the same tail as starting at byte 3 and as 3 bytes long, because ï takes
        // two bytes.
        QCOMPARE(wiring_->view.CommandBox().SelStart(), 3);
        QCOMPARE(wiring_->view.CommandBox().SelLength(), 3);
        QCOMPARE(wiring_->console.CompletionStart(), 3);
    }

    void enterRunsTheLineWhenReleased_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << static_cast<int>(Qt::Key_Return);
        QTest::newRow("keypad Enter") << static_cast<int>(Qt::Key_Enter);
    }
    void enterRunsTheLineWhenReleased() {
        QFETCH(int, key);
        QLineEdit* box = wiring_->view.CommandBoxWidget();
        QTest::keyClicks(box, "notepad a b.txt");
        // This is a release with no press before it in the box, such as one left over from a key
        // pressed in another window.
        QTest::keyRelease(box, static_cast<Qt::Key>(key));
        QVERIFY2(wiring_->shell.runs.empty(), "a release whose press went elsewhere runs nothing");
        QTest::keyPress(box, static_cast<Qt::Key>(key));
        QCOMPARE(box->text(), QStringLiteral("notepad a b.txt"));
        QVERIFY2(wiring_->shell.runs.empty(), "the line runs when Enter is released");
        QTest::keyRelease(box, static_cast<Qt::Key>(key));
        // The line is split at its first space into the program and the rest. Once it has run, the
        // box is emptied, with no beep.
        QCOMPARE(wiring_->shell.runs, (std::vector<ShellCall>{{"notepad", "a b.txt"}}));
        QCOMPARE(box->text(), QString());
        QCOMPARE(wiring_->beeper.beeps, 0);
    }

    void upAndDownWalkThroughTheHistory() {
        QLineEdit* box = wiring_->view.CommandBoxWidget();
        // keyClick sends both the press and the release, so each line runs and goes into the
        // history.
        for (const char* line : {"one", "two"}) {
            QTest::keyClicks(box, line);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("two"));
        // The recalled line comes fully selected, so typing replaces it.
        QCOMPARE(box->selectedText(), QStringLiteral("two"));
        // A held key repeats its press only: one step, at the real release.
        SendKey(box, QEvent::KeyPress, Qt::Key_Up, false);
        SendKey(box, QEvent::KeyRelease, Qt::Key_Up, true);
        SendKey(box, QEvent::KeyPress, Qt::Key_Up, true);
        QCOMPARE(box->text(), QStringLiteral("two"));
        // Only this press and release with the auto-repeat flag unset take the step back to "one".
        SendKey(box, QEvent::KeyRelease, Qt::Key_Up, false);
        QCOMPARE(box->text(), QStringLiteral("one"));
        // At the oldest line, Up changes nothing.
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("one"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QStringLiteral("two"));
        // Stepping Down past the newest line empties the box.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QString());
    }

    // Only the first local file is used, and it is quoted because its path holds a space. With no
    // modifier, that file becomes a launch and the box stays empty. With Shift, Ctrl or Alt, it
    // goes into the box and no launch is made. A web address ahead of it is passed over.
    void droppedFilesBecomeALaunchOrWithAModifierGoIntoTheBox_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("launchPath");
        const QUrl first = QUrl::fromLocalFile(QString::fromUtf8("/T\xC3\xABst/a b.txt"));
        const QUrl second = QUrl::fromLocalFile(QStringLiteral("/c.txt"));
        const QUrl web(QStringLiteral("https://example.org/page"));
        const QString quoted = QString::fromUtf8("\"/T\xC3\xABst/a b.txt\"");
        const QList<QUrl> files{first, second};
        QTest::newRow("plain") << files << Qt::KeyboardModifiers() << QString() << quoted;
        QTest::newRow("Shift") << files << Qt::KeyboardModifiers(Qt::ShiftModifier) << quoted
                               << QString();
        QTest::newRow("Ctrl") << files << Qt::KeyboardModifiers(Qt::ControlModifier) << quoted
                              << QString();
        QTest::newRow("Alt") << files << Qt::KeyboardModifiers(Qt::AltModifier) << quoted
                             << QString();
        QTest::newRow("after a web page")
            << QList<QUrl>{web, first} << Qt::KeyboardModifiers() << QString() << quoted;
    }
    void droppedFilesBecomeALaunchOrWithAModifierGoIntoTheBox() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, boxText);
        QFETCH(QString, launchPath);
        QVERIFY(DragAndDrop(wiring_->view.CommandBoxWidget(), urls, modifiers));
        QCOMPARE(wiring_->view.CommandBoxWidget()->text(), boxText);
        const auto& added = wiring_->launches.added;
        // An empty launchPath in a row means no launch is expected.
        QCOMPARE(added.size(), launchPath.isEmpty() ? std::size_t{0} : std::size_t{1});
        if (!added.empty()) {
            QCOMPARE(added[0].name, std::string());
            QCOMPARE(QString::fromStdString(added[0].path), launchPath);
            // The launch has no name and opens the editor, so the user can finish it.
            QVERIFY(added[0].editing == LaunchEditing::ShowEditor);
        }
    }

    void aDropWithoutLocalFilesIsNoLaunch() {
        // The result is not checked, so the box may refuse the drag or take it. Either way, no
        // launch and no text may follow.
        DragAndDrop(wiring_->view.CommandBoxWidget(),
                    {QUrl(QStringLiteral("https://example.org/page"))}, Qt::NoModifier);
        QVERIFY(wiring_->launches.added.empty());
        QCOMPARE(wiring_->view.CommandBoxWidget()->text(), QString());
    }

private:
    std::unique_ptr<QtConsoleWiring> wiring_;
};

} // namespace brindlecot::test

// QTEST_MAIN makes the QApplication the widgets need. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(brindlecot::test::QtTextBoxTest)
#include "text_box_qt_test.moc"
