// The log viewer: a sizeable tool window whose box always fills it.

#include "adapters/win32/win32_log_window.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

RECT ClientRect(HWND hwnd) {
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

RECT ChildRect(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The text box must start at the client area's origin and end at its right and bottom edges,
// covering all of it.
void ExpectFills(HWND text) {
    const RECT client = ClientRect(GetParent(text));
    const RECT box = ChildRect(text);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, client.right);
    EXPECT_EQ(box.bottom, client.bottom);
}

class LogWindowTest : public ::testing::Test {
protected:
    // Handles messages still queued before the log window is destroyed.
    ~LogWindowTest() override { PumpMessages(); }
    win32::Win32LogWindow log{GetModuleHandleW(nullptr)};
};

TEST_F(LogWindowTest, IsMadeOnFirstShowAsAnUnownedSizeableToolWindow) {
    // No window exists until the first ShowLog.
    EXPECT_EQ(log.Window(), nullptr);
    log.ShowLog("");
    HWND window = log.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), L"Log");
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    const auto style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(IsWindowVisible(window));
    RECT rect{};
    GetWindowRect(window, &rect);
    // 4110 / 15 = 274 and 3525 / 15 = 235 pixels, the whole window frame included.
    EXPECT_EQ(rect.right - rect.left, 274) << "4110 twips";
    EXPECT_EQ(rect.bottom - rect.top, 235) << "3525 twips";
    const auto textStyle = GetWindowLongPtrW(log.TextWindow(), GWL_STYLE);
    EXPECT_TRUE(textStyle & ES_MULTILINE);
    EXPECT_TRUE(textStyle & WS_VSCROLL);
    ExpectFills(log.TextWindow());
}

TEST_F(LogWindowTest, ShowingReplacesTheTextAndKeepsLineBreaks) {
    log.ShowLog("11/12/2001 - 10:03:15 PM -- notepad\r\n");
    // The user's edit must be thrown away by the next show, not kept.
    SetWindowTextW(log.TextWindow(), L"edited by the user");
    // The UTF-8 bytes C3 A9 must arrive as U+00E9. The trailing CRLF starts an empty third line,
    // hence the count of 3.
    log.ShowLog("a\r\n\xC3\xA9\r\n");
    EXPECT_EQ(WindowText(log.TextWindow()), L"a\r\n\u00E9\r\n");
    EXPECT_EQ(SendMessageW(log.TextWindow(), EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(LogWindowTest, TheBoxFillsTheWindowAfterEveryResize) {
    log.ShowLog("x");
    // Sizes wider, narrower and much shorter than the first, so the box must follow each resize.
    for (const SIZE size : {SIZE{400, 300}, SIZE{150, 120}, SIZE{640, 90}}) {
        SetWindowPos(log.Window(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        ExpectFills(log.TextWindow());
    }
}

TEST_F(LogWindowTest, ClosingForgetsTheWindowAndTheNextShowMakesItAgain) {
    log.ShowLog("first");
    // SendMessageW returns only after the close has been handled, so Window() is expected null
    // right away.
    SendMessageW(log.Window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(log.Window(), nullptr);
    log.ShowLog("second");
    ASSERT_NE(log.Window(), nullptr);
    EXPECT_EQ(WindowText(log.TextWindow()), L"second");
}

} // namespace
} // namespace brindlecot::test
