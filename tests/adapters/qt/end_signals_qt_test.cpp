// The signals that end a program, heard in the event loop: the handler only
// notes them, the loop calls the ending once, and a second signal would then
// end the program as the signal's default does.

#include "adapters/qt/qt_end_signals.h"

#include <QTest>

#include <signal.h>

using brindlecot::qt::QtEndSignals;

namespace {

bool HasDefaultAction(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_DFL;
}

} // namespace

Q_DECLARE_METATYPE(int)

class QtEndSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void eachSignalCallsTheEndingFromTheEventLoop_data();
    void eachSignalCallsTheEndingFromTheEventLoop();
};

void QtEndSignalsTest::eachSignalCallsTheEndingFromTheEventLoop_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void QtEndSignalsTest::eachSignalCallsTheEndingFromTheEventLoop() {
    QFETCH(int, signal);
    int endings = 0;
    {
        const QtEndSignals listening([&] { ++endings; });
        QVERIFY(!HasDefaultAction(SIGTERM) && !HasDefaultAction(SIGHUP) &&
                !HasDefaultAction(SIGINT));

        raise(signal);
        QCOMPARE(endings, 0); // the handler only wrote it down
        QTRY_COMPARE(endings, 1);
        for (const int each : {SIGTERM, SIGHUP, SIGINT}) {
            QVERIFY2(HasDefaultAction(each), "a second signal ends the program at once");
        }
        QTest::qWait(20);
        QCOMPARE(endings, 1);
    }
    QVERIFY(HasDefaultAction(signal));
}

QTEST_MAIN(QtEndSignalsTest)
#include "end_signals_qt_test.moc"
