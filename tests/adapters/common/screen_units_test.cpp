#include "adapters/common/screen_units.h"

#include <gtest/gtest.h>

#include <limits>

namespace brindlecot {
namespace {

TEST(ScreenUnitsTest, FactorsComeFromTheResolution) {
    EXPECT_DOUBLE_EQ(ScreenUnits(96, 96).TwipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(ScreenUnits(144, 120).TwipsPerPixelX(), 10.0);
    EXPECT_DOUBLE_EQ(ScreenUnits(144, 120).TwipsPerPixelY(), 12.0);
    // A screen that reports no resolution counts as a standard one.
    EXPECT_DOUBLE_EQ(ScreenUnits(0, 96).TwipsPerPixelY(), 15.0);
    EXPECT_DOUBLE_EQ(ScreenUnits(96, -1).TwipsPerPixelX(), 15.0);
}

TEST(ScreenUnitsTest, PixelsRoundHalvesToEvenAndStopAtWindowLimits) {
    const ScreenUnits units(96, 96);
    EXPECT_EQ(units.ToPixelsX(22.5), 2); // 1.5 pixels
    EXPECT_EQ(units.ToPixelsX(37.5), 2); // 2.5 pixels
    EXPECT_EQ(units.ToPixelsY(-22.5), -2);
    EXPECT_EQ(units.ToPixelsX(1e12), 32767);
    EXPECT_EQ(units.ToPixelsY(-1e12), -32767);
    EXPECT_EQ(units.ToPixelsX(std::numeric_limits<double>::quiet_NaN()), 0);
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
}

} // namespace
} // namespace brindlecot
