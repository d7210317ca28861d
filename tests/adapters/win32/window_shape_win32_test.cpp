// A window's shape as the system holds it: built from a rectangle list of any
// length, and cut from the console's persistent image exactly along the
// picture's magenta pixels.

#include "adapters/win32/win32_region.h"
#include "skin/window_region.h"
#include "support/region_pixels.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace brindlecot::test {
namespace {

TEST(RegionFromRectanglesTest, HoldsExactlyTheUnionOfTheRectangles) {
    const std::vector<std::vector<PixelRect>> rows = {
        {},
        {{2, 3, 5, 4}},
        {{0, 0, 4, 4}, {2, 2, 7, 6}},                             // overlapping
        {{1, 1, 2, 5}, {2, 1, 3, 5}, {3, 0, 4, 2}},               // touching columns
        {{0, 0, 8, 1}, {0, 7, 8, 8}, {0, 1, 1, 7}, {7, 1, 8, 7}}, // a frame with a hole
        {{3, 3, 3, 6}, {1, 1, 2, 2}},                             // an empty one among them
        ScatteredRectangles(17),
        ScatteredRectangles(300),
    };
    for (const auto& rects : rows) {
        SCOPED_TRACE(rects.size());
        HRGN region = win32::RegionFromRectangles(rects);
        ASSERT_NE(region, nullptr);
        const PixelRect box = BoundingBox(rects);
        for (int y = box.top - 1; y <= box.bottom; ++y) {
            for (int x = box.left - 1; x <= box.right; ++x) {
                EXPECT_EQ(PtInRegion(region, x, y) != 0, RegionContains(rects, x, y))
                    << x << ", " << y;
            }
        }
        DeleteObject(region);
    }
}

constexpr int kWidth = 24;
constexpr int kHeight = 16;
constexpr Pixel kFace = 0x204080;
constexpr Pixel kNearKey = 0xFE00FF; // red 254: not cut out

// A skin-like picture: corners rounded off in magenta, a magenta hole in the
// middle and one pixel a step away from magenta.
PictureRef RoundedPictureWithHole() {
    constexpr double kRadius = 5.0;
    auto picture = std::make_shared<Picture>();
    picture->width = kWidth;
    picture->height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double cx = std::clamp(x + 0.5, kRadius, kWidth - kRadius);
            const double cy = std::clamp(y + 0.5, kRadius, kHeight - kRadius);
            const bool corner = std::hypot(x + 0.5 - cx, y + 0.5 - cy) > kRadius;
            const bool hole = x >= 10 && x < 15 && y >= 6 && y < 9;
            picture->pixels.push_back(corner || hole ? PixelOf(kKeyColour) : kFace);
        }
    }
    picture->pixels[8 * kWidth + 2] = kNearKey;
    return picture;
}

// What the skin does: scan the window's persistent image and hand the
// outline to the window.
void ShapeFromImage(win32::Win32ConsoleWindow& view) {
    const PixelView image = view.PersistentImage();
    view.SetShape(BuildWindowRegion(0, 0, image.width, image.height, kKeyColour, image));
}

using WindowShapeTest = Win32ConsoleFixture;

TEST_F(WindowShapeTest, TheRegionCoversExactlyThePicturesNonMagentaPixels) {
    // The window is larger than the picture: its background colour fills the
    // rest, and stays in the shape.
    constexpr int kWindowWidth = kWidth + 4;
    constexpr int kWindowHeight = kHeight + 2;
    view.Move({0, 0, kWindowWidth * 15, kWindowHeight * 15});
    const PictureRef picture = RoundedPictureWithHole();
    view.SetPicture(picture);
    ShapeFromImage(view);

    const std::vector<bool> inside = WindowRegionPixels(Window(), kWindowWidth, kWindowHeight);
    int cut = 0;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const bool onPicture = x < kWidth && y < kHeight;
            const bool key = onPicture && picture->pixels[y * kWidth + x] == PixelOf(kKeyColour);
            cut += key ? 1 : 0;
            EXPECT_EQ(inside[y * kWindowWidth + x], !key) << x << ", " << y;
        }
    }
    EXPECT_EQ(cut, 4 * 5 + 15) << "the corners and the hole of the picture";
}

TEST_F(WindowShapeTest, ReshapingAfterAPictureChangeReplacesTheOutline) {
    view.Move({0, 0, kWidth * 15, kHeight * 15});
    view.SetPicture(RoundedPictureWithHole());
    ShapeFromImage(view);
    view.SetPicture(nullptr); // no picture: the background only, nothing cut
    ShapeFromImage(view);
    const std::vector<bool> inside = WindowRegionPixels(Window(), kWidth, kHeight);
    EXPECT_EQ(std::count(inside.begin(), inside.end(), true), kWidth * kHeight);
}

// A magenta checkerboard over the top rows, more rectangles than the system
// can show, and a band of solid magenta below it.
PictureRef CheckerboardOverMagentaBand(int width, int checkerRows, int bandRows) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = checkerRows + bandRows;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool key = y >= checkerRows || (x + y) % 2 == 0;
            picture->pixels.push_back(key ? PixelOf(kKeyColour) : kFace);
        }
    }
    return picture;
}

// Lets the window system handle what the shape caused; a region it cannot
// take would end the test program here.
void LetTheWindowSystemCatchUp() {
    for (int round = 0; round < 10; ++round) {
        PumpMessages();
        Sleep(20);
    }
}

TEST_F(WindowShapeTest, AnOutlineTooFineForTheSystemIsShownCoarserWithEveryPixelKept) {
    constexpr int kBoardWidth = 360;
    constexpr int kCheckerRows = 200; // 36,000 rectangles of one pixel
    constexpr int kBandRows = 6;
    const PictureRef picture = CheckerboardOverMagentaBand(kBoardWidth, kCheckerRows, kBandRows);
    view.Move({0, 0, picture->width * 15, picture->height * 15});
    view.SetPicture(picture);
    view.Show();
    ShapeFromImage(view);
    LetTheWindowSystemCatchUp();

    ASSERT_TRUE(IsWindow(Window()));
    EXPECT_TRUE(IsWindowVisible(Window()));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(Window(), region), COMPLEXREGION) << "a shape, not none";
    const DWORD size = GetRegionData(region, 0, nullptr);
    EXPECT_LE((size - sizeof(RGNDATAHEADER)) / sizeof(RECT), win32::kMostShapeRectangles);
    DeleteObject(region);

    const std::vector<bool> inside = WindowRegionPixels(Window(), picture->width, picture->height);
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            const bool key = picture->pixels[y * picture->width + x] == PixelOf(kKeyColour);
            if (!key) {
                EXPECT_TRUE(inside[y * picture->width + x]) << x << ", " << y;
            }
            if (y >= kCheckerRows) {
                EXPECT_FALSE(inside[y * picture->width + x]) << "the solid band stays cut out";
            }
        }
    }
}

} // namespace
} // namespace brindlecot::test
