#include "adapters/common/screen_units.h"

#include <gtest/gtest.h>

#include <limits>

namespace brindlecot {
namespace {

TEST(ScreenUnitsTest, FactorsComeFromTheResolution) {
    EXPECT_DOUBLE_EQ(ScreenUnits(96, 96).TwipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(ScreenUnits(144, 120).TwipsPerPixelX(), 10.0);
    EXPECT_DOUBLE_EQ(ScreenUnits(144, 120).TwipsPerPixelY(), 12.0);
    EXPECT_EQ(ScreenUnits(144, 120).PixelsPerInchX(), 144);
    // A screen that reports no resolution counts as a standard one.
    EXPECT_DOUBLE_EQ(ScreenUnits(0, 96).TwipsPerPixelY(), 15.0);
    EXPECT_DOUBLE_EQ(ScreenUnits(96, -1).TwipsPerPixelX(), 15.0);
    EXPECT_EQ(ScreenUnits(96, -1).PixelsPerInchY(), 96);
}

TEST(ScreenUnitsTest, PixelsRoundHalvesUpAndStopAtWindowLimits) {
    const ScreenUnits units(96, 96);
    EXPECT_EQ(units.ToPixelsX(22.5), 2); // 1.5 pixels
    EXPECT_EQ(units.ToPixelsX(37.5), 3); // 2.5 pixels
    EXPECT_EQ(units.ToPixelsY(-22.5), -1);
    EXPECT_EQ(units.ToPixelsX(1e12), 32767);
    EXPECT_EQ(units.ToPixelsY(-1e12), -32767);
    EXPECT_EQ(units.ToPixelsX(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Windows, controls and pictures all take their edges from PixelEdge.
TEST(ScreenUnitsTest, WholeTwipsGiveTheEdgesPicturesAreScaledTo) {
    for (const int dpi : {72, 96, 120, 144, 168, 192, 288}) {
        const ScreenUnits units(dpi, dpi);
        for (int twips = -3000; twips <= 3000; ++twips) {
            ASSERT_EQ(units.ToPixelsX(twips), PixelEdge(twips, dpi)) << twips << " at " << dpi;
        }
    }
    // 31 pixels as designed at 150 %: 46.5 screen pixels, a half up.
    EXPECT_EQ(ScreenUnits(144, 144).ToPixelsY(31 * 15), 47);
}

TEST(ScreenUnitsTest, RectanglesConvertBothWaysAndNegativeSizesBecomeEmpty) {
    const ScreenUnits units(96, 96);
    EXPECT_EQ(units.ToPixels({150, 300, 4500, 600}), (PixelRect{10, 20, 310, 60}));
    EXPECT_EQ(units.ToPixels({150, 300, -4500, -15}), (PixelRect{10, 20, 10, 20}));
    const TwipsRect back = units.ToTwips(PixelRect{10, 20, 310, 60});
    EXPECT_EQ(back.left, 150);
    EXPECT_EQ(back.top, 300);
    EXPECT_EQ(back.width, 4500);
    EXPECT_EQ(back.height, 600);
    // At 150 % the edges of a 155-pixel box at 89 pixels fall where the
    // picture's edges at 89 and 244 pixels do, not 155 * 1.5 apart.
    EXPECT_EQ(ScreenUnits(144, 144).ToPixels({89 * 15, 0, 155 * 15, 600}),
              (PixelRect{134, 0, 366, 60}));
}

} // namespace
} // namespace brindlecot
