/*
 * Tests three pure helpers that size and place windows. FontPixels turns a point size into whole
 * pixels, giving no value where the result rounds to zero or the input is negative, NaN or
 * infinite. CentredOver centres a window over a rectangle and keeps it on the screen. MenuCaption
 * doubles each ampersand so a menu shows it as typed.
 */
#include "adapters/common/window_arithmetic.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace brindlecot {
namespace {

TEST(FontPixelsTest, PointsBecomeWholePixelsAtTheScreensResolution) {
    struct Row {
        double points;
        int pixelsPerInch;
        std::optional<int> pixels;
    };
    // Pixels are points × pixels per inch / 72, rounded half to even. 12 × 120 / 72 = 20, and
    // 8.625 × 96 / 72 = 11.5 becomes 12. 0.375 × 96 / 72 = 0.5 becomes 0, which counts as no size.
    const Row rows[] = {
        {12, 96, 16},
        {12, 120, 20},
        {12, 144, 24},
        {8.25, 96, 11},  // exactly 11
        {7.875, 96, 10}, // 10.5: the even neighbour
        {8.625, 96, 12}, // 11.5: the even neighbour
        {9, 120, 15},
        {1e9, 96, 16384}, // no larger than the systems draw
        {0.3, 96, std::nullopt},
        {0.375, 96, std::nullopt}, // half a pixel rounds to none
        {0, 144, std::nullopt},
        {-8, 96, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 96, std::nullopt},
        {std::numeric_limits<double>::infinity(), 96, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FontPixels(row.points, row.pixelsPerInch), row.pixels)
            << row.points << " points at " << row.pixelsPerInch << " dpi";
    }
}

TEST(CentredOverTest, SitsOverTheMiddleYetInsideTheScreen) {
    const PixelRect screen{0, 0, 1280, 1024};
    struct Row {
        const char* what;
        PixelRect over;
        PixelRect expected; // for a 415 x 105 window
    };
    // The rows agree with left = over.left + (over width − 415) / 2, truncated toward zero, then
    // moved inside the screen. For the first row, (200 − 415) / 2 = −107 gives 393 and (40 − 105)
    // / 2 = −32 gives 368. At the bottom right, 1023 is pulled back to 1280 − 415 = 865.
    const Row rows[] = {
        {"over a console in the middle", {500, 400, 700, 440}, {393, 368, 808, 473}},
        {"over the whole screen", screen, {432, 459, 847, 564}},
        {"over a console in the top-left corner", {0, 0, 200, 40}, {0, 0, 415, 105}},
        {"over a console at the bottom-right edge",
         {1180, 1000, 1280, 1024},
         {865, 919, 1280, 1024}},
        {"over a console beyond the right edge", {1500, 500, 1700, 540}, {865, 468, 1280, 573}},
        {"over a console above and left of the screen", {-900, -300, -700, -260}, {0, 0, 415, 105}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CentredOver(row.over, 415, 105, screen), row.expected) << row.what;
    }
}

TEST(CentredOverTest, WindowLargerThanTheScreenTakesItsTopLeftCorner) {
    const PixelRect screen{100, 50, 900, 650};
    // A window too big both ways keeps the screen's left and top and overhangs the right and
    // bottom.
    EXPECT_EQ(CentredOver(screen, 1000, 700, screen), (PixelRect{100, 50, 1100, 750}));
}

TEST(MenuCaptionTest, AmpersandsShowAsTyped) {
    // Only '&' changes: "&é&" becomes "&&é&&" with the multi-byte character untouched, and an
    // empty name stays empty.
    const std::pair<std::string, std::string> rows[] = {
        {"calc", "calc"}, {"Tom & Jerry", "Tom && Jerry"}, {"&&", "&&&&"}, {"&é&", "&&é&&"},
        {"", ""},
    };
    for (const auto& [name, caption] : rows) {
        EXPECT_EQ(MenuCaption(name), caption) << name;
    }
}

} // namespace
} // namespace brindlecot
