// The timer on the thread's message loop: one call, late enough, replaced by
// a new start and dropped by a stop; a modal box's loop runs it too.

#include "adapters/win32/win32_timer.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;

// Runs the thread's messages for this long.
void RunMessages(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
}

class TimerTest : public ::testing::Test {
protected:
    win32::Win32Timer timer;
};

TEST_F(TimerTest, CallsOnceAfterTheDelay) {
    int calls = 0;
    const ULONGLONG started = GetTickCount64();
    ULONGLONG called = 0;
    timer.Start(50ms, [&] {
        ++calls;
        called = GetTickCount64();
    });
    PumpMessages();
    EXPECT_EQ(calls, 0);
    RunMessages(300);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(called - started, 40u) << "not before its delay, less the clock's tick";
}

TEST_F(TimerTest, ANewStartReplacesTheWaitingCallAndAStopDropsIt) {
    int first = 0;
    int second = 0;
    timer.Start(30ms, [&] { ++first; });
    timer.Start(60ms, [&] { ++second; });
    RunMessages(250);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    timer.Start(30ms, [&] { ++first; });
    timer.Stop();
    RunMessages(150);
    EXPECT_EQ(first, 0);
}

// Timers of one thread share its timer procedure: each call reaches its own
// timer, and one timer's stop leaves the other waiting.
TEST_F(TimerTest, TwoTimersCallTheirOwn) {
    win32::Win32Timer other;
    int mine = 0;
    int others = 0;
    timer.Start(30ms, [&] { ++mine; });
    other.Start(40ms, [&] { ++others; });
    RunMessages(250);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(others, 1);

    timer.Start(30ms, [&] { ++mine; });
    other.Start(30ms, [&] { ++others; });
    timer.Stop();
    RunMessages(200);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(others, 2);
}

void CloseBox(const wchar_t* title) {
    if (HWND box = FindWindowW(L"#32770", title)) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

// A message box the console shows runs a loop of its own; the call comes
// there, as a write soon after a change does while the user reads a box.
TEST_F(TimerTest, AModalBoxsLoopRunsTheCall) {
    int calls = 0;
    timer.Start(30ms, [&] {
        ++calls;
        CloseBox(L"Waiting");
    });
    // Should the call never come, the box goes all the same.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread guard([done] {
        if (WaitForSingleObject(done, 5000) == WAIT_TIMEOUT) {
            CloseBox(L"Waiting");
        }
    });
    MessageBoxW(nullptr, L"The timer closes this box.", L"Waiting", MB_OK);
    SetEvent(done);
    guard.join();
    CloseHandle(done);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace brindlecot::test
