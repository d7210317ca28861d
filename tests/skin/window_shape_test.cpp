#include "skin/window_shape.h"

#include "support/console_fakes.h"
#include "support/region_pixels.h"
#include "support/skin_fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brindlecot::test {
namespace {

constexpr Colour K = kKeyColour;
constexpr Colour O = 0x336699;

// The scan reads one column right of the window and two rows below it, and
// keeps them (they lie outside the window): a window of w x h pixels with
// nothing cut out has the outline (0, 0, w + 1, h + 2).
PixelRect WholeWindowScanned(int width, int height) {
    return {0, 0, width + 1, height + 2};
}

TEST(ShapeWindow, ScansTheWindowsSizeNotThePictures) {
    FakeConsoleView view;
    view.bounds = {100, 100, 3015, 465};
    view.picture = std::make_shared<const Picture>(SolidPicture(20000, 100, O));

    ShapeWindow(view);

    EXPECT_EQ(view.shapes, 1);
    EXPECT_EQ(BoundingBox(view.shape), WholeWindowScanned(201, 31));
    EXPECT_TRUE(RegionContains(view.shape, 200, 30));
}

// At the window's own resolution, rounded as window systems size scaled
// windows: to the nearest pixel, a half up. At 96 pixels per inch whole
// twips never fall on a half.
TEST(ShapeWindow, ScansTheWindowsSizeAtItsResolutionRoundingHalvesUp) {
    struct Row {
        int dpi;
        int widthTwips;
        int heightTwips;
        int width;
        int height;
    };
    const Row rows[] = {
        {96, 3015, 465, 201, 31},  {96, 22, 38, 1, 3},        {144, 25, 35, 3, 4},
        {144, 24, 26, 2, 3},       {144, 3015, 465, 302, 47}, {120, 3015, 465, 251, 39},
        {192, 3015, 465, 402, 62}, {288, 3015, 465, 603, 93},
    };
    for (const Row& row : rows) {
        FakeConsoleView view;
        view.pixelsPerInch = row.dpi;
        view.bounds = {0, 0, row.widthTwips, row.heightTwips};

        ShapeWindow(view);

        EXPECT_EQ(BoundingBox(view.shape), WholeWindowScanned(row.width, row.height))
            << row.widthTwips << " x " << row.heightTwips << " at " << row.dpi;
    }
}

TEST(ShapeWindow, CutsOutExactlyTheKeyColourOfWhatTheWindowShows) {
    FakeConsoleView view;
    view.bounds = {0, 0, 4 * 15, 3 * 15};
    const Colour nearKey = 0xFF00FE; // (254, 0, 255): not cut out
    view.picture = std::make_shared<const Picture>(
        Picture{4,
                3,
                {PixelOf(K), PixelOf(O), PixelOf(O), PixelOf(K),       //
                 PixelOf(O), PixelOf(K), PixelOf(nearKey), PixelOf(O), //
                 PixelOf(K), PixelOf(O), PixelOf(O), PixelOf(K)}});

    ShapeWindow(view);

    EXPECT_EQ(CoveredPixels(view.shape, {0, 0, 4, 3}),
              (std::vector<bool>{false, true, true, false, //
                                 true, false, true, true,  //
                                 false, true, true, false}));
}

// At twice the resolution the window is twice as many pixels, and its
// outline each picture pixel's block of four.
TEST(ShapeWindow, CutsTheOutlineFromThePictureAsScaledForTheWindow) {
    FakeConsoleView view;
    view.pixelsPerInch = 192;
    view.bounds = {0, 0, 3 * 15, 2 * 15};
    view.picture = std::make_shared<const Picture>(
        Picture{3, 2, {PixelOf(K), PixelOf(O), PixelOf(O), PixelOf(O), PixelOf(O), PixelOf(K)}});

    ShapeWindow(view);

    EXPECT_EQ(CoveredPixels(view.shape, {0, 0, 6, 4}),
              (std::vector<bool>{false, false, true, true, true,  true,  //
                                 false, false, true, true, true,  true,  //
                                 true,  true,  true, true, false, false, //
                                 true,  true,  true, true, false, false}));
}

} // namespace
} // namespace brindlecot::test
