/*
 * Checks KeptOnScreen, which moves a {left, top, width, height} rectangle in twips into one work
 * area and keeps its size. The area chosen is the one the window overlaps most; if it overlaps
 * none, the nearest area is used, and ties go to the first area. The move is the shortest that
 * fits, and a side too long for the area starts at the area's start. With no areas the rectangle
 * is returned unchanged.
 */
#include "controls/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace brindlecot {
namespace {

// 1280 x 1024 pixels at 15 twips a pixel, a panel of 30 pixels at its top,
// and a second screen of 1024 x 768 to its right.
constexpr TwipsRect kLeftArea{0, 450, 19200, 14910};
// Its bottom, 11520, is above the left area's bottom, 15360.
constexpr TwipsRect kRightArea{19200, 0, 15360, 11520};
constexpr int kWidth = 3015; // the console, 201 x 31 pixels
constexpr int kHeight = 465;

// Far away: the right area wins, giving 34560 - 3015 = 31545 and 11520 - 465 = 11055. At left
// 17000 the window overlaps the left area by 2200 and the right by 815, so it is moved to 19200 -
// 3015 = 16185.
TEST(KeptOnScreenTest, MovesTheShortestWayIntoTheBestScreensWorkArea) {
    struct Row {
        const char* what;
        int left;
        int top;
        int expectedLeft;
        int expectedTop;
    };
    const Row rows[] = {
        {"inside stays", 3000, 3000, 3000, 3000},
        {"inside the second screen stays", 30000, 200, 30000, 200},
        {"under the panel", 3000, 0, 3000, 450},
        {"partly off the left edge", -300, 5000, 0, 5000},
        {"a position saved far away", 60000, 40000, 31545, 11055},
        {"across the screens, mostly on the left", 17000, 5000, 16185, 5000},
        {"across the screens, mostly on the right", 18000, 5000, 19200, 5000},
        {"below the short right screen, overlapping none", 25000, 13000, 25000, 11055},
        {"below both, nearer the left", 10000, 20000, 10000, 14895},
        {"above and left of everything", -5000, -5000, 0, 450},
        {"across the bottom-left corner", -1000, 15000, 0, 14895},
    };
    const std::vector<TwipsRect> areas = {kLeftArea, kRightArea};
    for (const Row& row : rows) {
        const TwipsRect placed = KeptOnScreen({row.left, row.top, kWidth, kHeight}, areas);
        EXPECT_EQ(placed, (TwipsRect{row.expectedLeft, row.expectedTop, kWidth, kHeight}))
            << row.what;
    }
}

TEST(KeptOnScreenTest, AWindowLargerThanTheAreaStartsAtItsStart) {
    const std::vector<TwipsRect> areas = {kLeftArea};
    EXPECT_EQ(KeptOnScreen({5000, 5000, 20000, kHeight}, areas),
              (TwipsRect{0, 5000, 20000, kHeight}))
        << "too wide: only its left moves";
    // When the height does not fit either, the window starts at the area's top-left corner.
    EXPECT_EQ(KeptOnScreen({5000, 5000, 20000, 16000}, areas), (TwipsRect{0, 450, 20000, 16000}));
    EXPECT_EQ(KeptOnScreen({-9000, -9000, 20000, 16000}, areas), (TwipsRect{0, 450, 20000, 16000}));
}

TEST(KeptOnScreenTest, EqualsGoToTheFirstAreaAndNoAreaMovesNothing) {
    const std::vector<TwipsRect> twins = {{0, 0, 10000, 10000}, {10000, 0, 10000, 10000}};
    // It overlaps each twin by 1500, so the first twin wins and the window is moved to 10000 -
    // 3000 = 7000.
    EXPECT_EQ(KeptOnScreen({8500, 100, 3000, 400}, twins), (TwipsRect{7000, 100, 3000, 400}));
    // Equally far below both, so the first twin wins: 10000 - 2000 = 8000 and 10000 - 400 = 9600.
    EXPECT_EQ(KeptOnScreen({9000, 20000, 2000, 400}, twins), (TwipsRect{8000, 9600, 2000, 400}));
    EXPECT_EQ(KeptOnScreen({60000, 40000, kWidth, kHeight}, {}),
              (TwipsRect{60000, 40000, kWidth, kHeight}));
}

} // namespace
} // namespace brindlecot
