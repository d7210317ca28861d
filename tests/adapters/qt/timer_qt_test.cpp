// The timer on Qt's event loop: one call, late enough, replaced by a new
// start and dropped by a stop.

#include "adapters/qt/qt_timer.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <functional>

using brindlecot::qt::QtTimer;
using namespace std::chrono_literals;

class QtTimerTest : public QObject {
    Q_OBJECT

private slots:
    void callsOnceAfterTheDelay();
    void aNewStartReplacesTheWaitingCall();
    void stopDropsTheWaitingCall();
    void theCallMayStartTheTimerAgain();
};

// The call must not happen inside Start, must come no more than 5 ms early, and must come only
// once, since it is still 1 after a further 100 ms.
void QtTimerTest::callsOnceAfterTheDelay() {
    QtTimer timer;
    int calls = 0;
    qint64 after = 0;
    QElapsedTimer clock;
    clock.start();
    timer.Start(50ms, [&] {
        ++calls;
        after = clock.elapsed();
    });
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    QVERIFY2(after >= 45, "not before its delay, less a coarse timer's slack");
    QTest::qWait(100);
    QCOMPARE(calls, 1);
}

// The second Start drops the first call. Waiting 60 ms after the second call fired runs well past
// the first call's 30 ms, and the first still never ran.
void QtTimerTest::aNewStartReplacesTheWaitingCall() {
    QtTimer timer;
    int first = 0;
    int second = 0;
    timer.Start(30ms, [&] { ++first; });
    timer.Start(60ms, [&] { ++second; });
    QTRY_COMPARE(second, 1);
    QTest::qWait(60);
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
}

void QtTimerTest::stopDropsTheWaitingCall() {
    QtTimer timer;
    int calls = 0;
    timer.Start(20ms, [&] { ++calls; });
    timer.Stop();
    QTest::qWait(80);
    QCOMPARE(calls, 0);
}

void QtTimerTest::theCallMayStartTheTimerAgain() {
    QtTimer timer;
    int calls = 0;
    // The function holds a reference to itself, so each call can hand itself to Start again.
    // Reaching 3 shows that a Start made inside the call is not lost when that call returns.
    std::function<void()> again = [&] {
        if (++calls < 3) {
            timer.Start(10ms, again);
        }
    };
    timer.Start(10ms, again);
    QTRY_COMPARE(calls, 3);
}

QTEST_MAIN(QtTimerTest)
#include "timer_qt_test.moc"
