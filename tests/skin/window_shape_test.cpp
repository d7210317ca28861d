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
    FakeEnvironment environment;
    view.bounds = {100, 100, 3015, 465};
    view.picture = std::make_shared<const Picture>(SolidPicture(20000, 100, O));

    ShapeWindow(view, environment);

    EXPECT_EQ(view.shapes, 1);
    EXPECT_EQ(BoundingBox(view.shape), WholeWindowScanned(201, 31));
    EXPECT_TRUE(RegionContains(view.shape, 200, 30));
}

TEST(ShapeWindow, RoundsPixelSizesHalfToEvenOnEachAxis) {
    struct Row {
        int widthTwips;
        int heightTwips;
        int width;
        int height;
    };
    // 10 twips a pixel across, 20 down.
    const Row rows[] = {{25, 50, 2, 2}, {35, 70, 4, 4}, {24, 29, 2, 1}, {3015, 465, 302, 23}};
    for (const Row& row : rows) {
        FakeConsoleView view;
        FakeEnvironment environment;
        environment.twipsPerPixelX = 10;
        environment.twipsPerPixelY = 20;
        view.bounds = {0, 0, row.widthTwips, row.heightTwips};

        ShapeWindow(view, environment);

        EXPECT_EQ(BoundingBox(view.shape), WholeWindowScanned(row.width, row.height))
            << row.widthTwips << " x " << row.heightTwips;
    }
}

TEST(ShapeWindow, CutsOutExactlyTheKeyColourOfWhatTheWindowShows) {
    FakeConsoleView view;
    FakeEnvironment environment;
    view.bounds = {0, 0, 4 * 15, 3 * 15};
    const Colour nearKey = 0xFF00FE; // (254, 0, 255): not cut out
    view.picture = std::make_shared<const Picture>(
        Picture{4,
                3,
                {PixelOf(K), PixelOf(O), PixelOf(O), PixelOf(K),       //
                 PixelOf(O), PixelOf(K), PixelOf(nearKey), PixelOf(O), //
                 PixelOf(K), PixelOf(O), PixelOf(O), PixelOf(K)}});

    ShapeWindow(view, environment);

    EXPECT_EQ(CoveredPixels(view.shape, {0, 0, 4, 3}),
              (std::vector<bool>{false, true, true, false, //
                                 true, false, true, true,  //
                                 false, true, true, false}));
}

} // namespace
} // namespace brindlecot::test
