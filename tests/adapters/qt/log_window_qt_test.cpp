// The "Log" window: made when first shown, a resizable tool window that is
// one box of the log's lines; showing replaces its text.

#include "adapters/qt/qt_log_window.h"

#include <QPlainTextEdit>
#include <QTest>

namespace brindlecot::test {

class QtLogWindowTest : public QObject {
    Q_OBJECT

private slots:
    void isMadeWhenFirstShown() {
        qt::QtLogWindow log;
        // No widget exists before the first ShowLog, so TextWindow is null until then.
        QVERIFY(log.TextWindow() == nullptr);
        log.ShowLog("one");
        QPlainTextEdit* text = log.TextWindow();
        QVERIFY(text != nullptr);
        QVERIFY(text->isVisible());
        QVERIFY(text->isWindow());
        QCOMPARE(text->windowType(), Qt::Tool);
        QCOMPARE(text->windowTitle(), QStringLiteral("Log"));
        // Integer division makes the expected starting size 274 by 235 pixels; a different minimum
        // and maximum size is what makes the window resizable.
        QCOMPARE(text->size(), QSize(4110 / 15, 3525 / 15));
        QVERIFY(text->minimumSize() != text->maximumSize()); // resizable
        QVERIFY(!text->testAttribute(Qt::WA_QuitOnClose));
    }

    void showingReplacesTheTextLineByLine() {
        qt::QtLogWindow log;
        // The first text must be gone after the second ShowLog, and its CRLF line ends must come
        // back as plain newlines.
        log.ShowLog("11/12/2001 - 10:03:15 PM -- one\r\n");
        log.ShowLog("a\r\nb\xC3\xAB\r\n");
        QCOMPARE(log.TextWindow()->toPlainText(), QString::fromUtf8("a\nb\xC3\xAB\n"));
        // Two lines that each end in a newline make three blocks, the last one empty.
        QCOMPARE(log.TextWindow()->document()->blockCount(), 3);
    }

    void aClosedLogShowsAgain() {
        qt::QtLogWindow log;
        log.ShowLog("one");
        QPlainTextEdit* text = log.TextWindow();
        // Closing only hides the window; the next ShowLog must make a window visible again,
        // holding only the new text.
        text->close();
        QVERIFY(!text->isVisible());
        log.ShowLog("two");
        QVERIFY(log.TextWindow()->isVisible());
        QCOMPARE(log.TextWindow()->toPlainText(), QStringLiteral("two"));
    }
};

} // namespace brindlecot::test

QTEST_MAIN(brindlecot::test::QtLogWindowTest)
#include "log_window_qt_test.moc"
