#include "controls/window_drag.h"
#include "support/console_fakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

using ::testing::IsEmpty;

// The pointer as the window reports it: relative to where the window is now.
class WindowDragTest : public ::testing::Test {
protected:
    void PressAt(MouseButton button, float screenX, float screenY) {
        drag.Press(button, window, screenX - static_cast<float>(window.bounds.left),
                   screenY - static_cast<float>(window.bounds.top));
    }
    void MoveTo(float screenX, float screenY) {
        drag.Move(window, screenX - static_cast<float>(window.bounds.left),
                  screenY - static_cast<float>(window.bounds.top));
    }

    FakeConsoleView window; // at (3000, 3000)
    WindowDrag drag;
};

TEST_F(WindowDragTest, PressedPointStaysUnderThePointer) {
    PressAt(MouseButton::Left, 3100, 3050);
    for (const auto& [x, y] : {std::pair{3160.f, 3020.f}, {2000.f, 5000.f}, {3100.f, 3050.f}}) {
        MoveTo(x, y);
        EXPECT_EQ(window.bounds.left, static_cast<int>(x) - 100);
        EXPECT_EQ(window.bounds.top, static_cast<int>(y) - 50);
    }
    EXPECT_EQ(window.bounds.width, 3015) << "the size never changes";
}

TEST_F(WindowDragTest, MovesLeftFirstThenTop) {
    PressAt(MouseButton::Left, 3100, 3050);
    MoveTo(3200, 3250);
    ASSERT_EQ(window.moves.size(), 2u);
    EXPECT_EQ(window.moves[0].left, 3100);
    EXPECT_EQ(window.moves[0].top, 3000);
    EXPECT_EQ(window.moves[1].left, 3100);
    EXPECT_EQ(window.moves[1].top, 3200);
}

TEST_F(WindowDragTest, HalfTwipsRoundToEven) {
    PressAt(MouseButton::Left, 3100, 3100);
    drag.Move(window, 100.5f, 101.5f); // pointer moved by half a twip, then by one and a half
    EXPECT_EQ(window.bounds.left, 3000);
    EXPECT_EQ(window.bounds.top, 3002);
}

TEST_F(WindowDragTest, OnlyTheLeftButtonDragsAndAnyReleaseEndsIt) {
    PressAt(MouseButton::Right, 3100, 3050);
    MoveTo(3300, 3300);
    PressAt(MouseButton::Middle, 3100, 3050);
    MoveTo(3300, 3300);
    EXPECT_THAT(window.moves, IsEmpty());

    PressAt(MouseButton::Left, 3100, 3050);
    drag.Release();
    MoveTo(3300, 3300);
    EXPECT_THAT(window.moves, IsEmpty());
}

// Where only the desktop may move the window, the left button hands it to
// the desktop once, and the pointer's moves move nothing themselves.
TEST_F(WindowDragTest, AWindowTheDesktopPlacesIsMovedByTheDesktop) {
    window.placedBy = WindowPlacing::Desktop;
    PressAt(MouseButton::Right, 3100, 3050);
    EXPECT_EQ(window.pointerMoves, 0);
    PressAt(MouseButton::Left, 3100, 3050);
    MoveTo(3300, 3300);
    drag.Release();
    EXPECT_EQ(window.pointerMoves, 1);
    EXPECT_THAT(window.moves, IsEmpty());
}

} // namespace
} // namespace brindlecot::test
