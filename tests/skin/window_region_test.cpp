/*
 * Checks BuildWindowRegion, which turns a picture into a window shape given as a list of
 * rectangles, and MergeRectangles, which joins such rectangles into fewer. As the expected lists
 * show, the region is built column by column: each run of non-key pixels in a column becomes one
 * rectangle one pixel wide, listed left to right and top to bottom, and every region also holds an
 * extra column at the request's right edge and two extra rows below it. The region tests compare
 * results with exact lists, with the pixels themselves, and with LiteralRegionScan for random
 * requests, views and huge ranges. The merge tests check that the union of pixels stays the same
 * while the list shrinks.
 */
#include "skin/window_region.h"

#include "support/region_pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace brindlecot {
namespace {

using test::BoundingBox;
using test::CoverageCounts;
using test::CoveredPixels;
using test::LiteralRegionScan;
using test::RegionContains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Le;

// Short names keep the picture literals below readable as grids.
constexpr Colour K = kKeyColour;
constexpr Colour O = 0x336699; // an ordinary skin colour
// The int32 limits, used as request edges where adding the extra column or rows could overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Colours are given row by row, top row first, and each is turned into a pixel by PixelOf.
Picture MakePicture(int width, int height, const std::vector<Colour>& colours) {
    Picture picture{width, height, {}};
    std::transform(colours.begin(), colours.end(), std::back_inserter(picture.pixels), PixelOf);
    return picture;
}

// Key pixels scattered with the given share; the rest a mix of ordinary
// colours and colours one step away from the key. Some pixels carry a top
// byte, which is not part of their colour.
Picture RandomPicture(int width, int height, double keyShare, std::mt19937& random) {
    // Three of these differ from the key by one step in one channel, so a scan that cuts more than
    // an exact match is caught.
    const Colour others[] = {O, 0xFF00FE, 0xFE00FF, 0xFF01FF, 0x000000, 0xFFFFFF};
    std::bernoulli_distribution isKey(keyShare);
    std::bernoulli_distribution hasTopByte(0.3);
    std::uniform_int_distribution<std::size_t> other(0, std::size(others) - 1);
    Picture picture{width, height, {}};
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (Pixel& pixel : picture.pixels) {
        // About 30 % of pixels get 0xFF in the top byte, which the scan must ignore when comparing
        // with the key.
        pixel = PixelOf(isKey(random) ? K : others[other(random)]) |
                (hasTopByte(random) ? 0xFF000000u : 0u);
    }
    return picture;
}

// A skin's usual outline: rounded corners and a round hole cut out.
Picture RoundedSkin(int width, int height, int radius) {
    Picture picture{width, height, std::vector<Colour>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Clamping finds the nearest point of the rectangle inset by radius; only pixels in
            // the corner squares can lie further than radius from it. For 201 by 31 with radius 6,
            // pixel (0,0) has nearest point (6,6), distance squared 72 > 36, so it is cut.
            const int cx = std::clamp(x, radius, width - 1 - radius);
            const int cy = std::clamp(y, radius, height - 1 - radius);
            const bool outsideCorner = (x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius;
            const int hx = x - width / 2;
            const int hy = y - height / 2;
            // The hole is the open disc of radius height / 4 round the centre: for 31 rows, radius
            // 7, so distance squared below 49.
            const bool inHole = hx * hx + hy * hy < (height / 4) * (height / 4);
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                PixelOf(outsideCorner || inHole ? K : static_cast<Colour>(0x102030 + x + y * 256));
        }
    }
    return picture;
}

// Asks for the whole picture from the origin with the real key colour.
RegionRects ScanWindow(const Picture& picture) {
    return BuildWindowRegion(0, 0, picture.width, picture.height, kKeyColour, picture.View());
}

// One picture with its exact expected rectangle list; the name is what gtest prints and uses as
// the case's name.
struct ExactCase {
    std::string name;
    Picture picture;
    std::vector<PixelRect> expected;

    friend void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }
};

class ExactRectangles : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactRectangles, AreProducedInColumnOrder) {
    EXPECT_THAT(ScanWindow(GetParam().picture), ElementsAreArray(GetParam().expected));
}

// Rectangles read left, top, right, bottom, with right and bottom exclusive. In Mixed3x2 column 1
// has key at row 0 so its run starts at row 1, column 2 splits into row 0 and rows 2 to 3, each
// run touching the bottom reaches row 4, two past the picture, and {3, 0, 4, 4} is the extra
// column. The empty picture still yields the extra column, two rows tall.
INSTANTIATE_TEST_SUITE_P(
    WindowRegion, ExactRectangles,
    ::testing::Values(
        ExactCase{"Mixed3x2",
                  MakePicture(3, 2, {O, K, O, O, O, K}),
                  {{0, 0, 1, 4}, {1, 1, 2, 4}, {2, 0, 3, 1}, {2, 2, 3, 4}, {3, 0, 4, 4}}},
        ExactCase{"AllKey3x2",
                  MakePicture(3, 2, {K, K, K, K, K, K}),
                  {{0, 2, 1, 4}, {1, 2, 2, 4}, {2, 2, 3, 4}, {3, 0, 4, 4}}},
        ExactCase{"NoKey2x2",
                  MakePicture(2, 2, {O, O, O, O}),
                  {{0, 0, 1, 4}, {1, 0, 2, 4}, {2, 0, 3, 4}}},
        ExactCase{"ColumnWithTwoRuns",
                  MakePicture(1, 3, {O, K, O}),
                  {{0, 0, 1, 1}, {0, 2, 1, 5}, {1, 0, 2, 5}}},
        // (254,0,255), (255,0,254) and (255,1,255): only the exact key is cut.
        ExactCase{"NearKeyColoursStay",
                  MakePicture(3, 1, {0xFF00FE, 0xFE00FF, 0xFF01FF}),
                  {{0, 0, 1, 3}, {1, 0, 2, 3}, {2, 0, 3, 3}, {3, 0, 4, 3}}},
        ExactCase{"TopByteIsNotPartOfTheColour",
                  Picture{2, 1, {0xFF000000 | PixelOf(K), 0xFF000000 | PixelOf(O)}},
                  {{0, 1, 1, 3}, {1, 0, 2, 3}, {2, 0, 3, 3}}},
        ExactCase{"EmptyPicture", Picture{}, {{0, 0, 1, 2}}}),
    [](const auto& info) { return info.param.name; });

// The visible outline is exactly the picture's non-key pixels; beyond it the
// shape holds only the extra column x = width and rows height, height + 1.
TEST(WindowRegion, OutlineInsideWindowIsExactlyTheNonKeyPixels) {
    // A fixed seed makes each run draw the same pictures, so a failure repeats.
    std::mt19937 random(20260101);
    struct Size {
        int width;
        int height;
        double keyShare;
    };
    // Sizes include an empty picture, single rows and columns, an all-key pixel, and both sparse
    // and dense key shares.
    const Size sizes[] = {{0, 0, 0.5}, {1, 1, 0.5}, {1, 1, 1.0},   {1, 9, 0.5}, {9, 1, 0.5},
                          {7, 5, 0.1}, {7, 5, 0.9}, {33, 40, 0.5}, {64, 3, 0.3}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const Picture picture = RandomPicture(size.width, size.height, size.keyShare, random);
        const auto rects = ScanWindow(picture);
        // The frame reaches two pixels past the window on the left and top and past the extra
        // column and rows on the right and bottom, so stray cover outside the shape is caught too.
        const PixelRect frame{-2, -2, size.width + 3, size.height + 4};
        const auto counts = CoverageCounts(rects, frame);
        // Each pixel of the frame may be covered at most once: the rectangles must not overlap.
        EXPECT_THAT(counts, Each(Le(1))) << "rectangles overlap";
        for (int y = frame.top; y < frame.bottom; ++y) {
            for (int x = frame.left; x < frame.right; ++x) {
                const bool inWindow = x >= 0 && x < size.width && y >= 0 && y < size.height;
                // The extra column at x = width spans rows 0 to height + 1, and the two extra rows
                // span columns 0 to width, meeting at the corner.
                const bool extra =
                    (x == size.width && y >= 0 && y < size.height + 2) ||
                    (y >= size.height && y < size.height + 2 && x >= 0 && x <= size.width);
                const bool expected = inWindow ? picture.View().ColourAt(x, y) != K : extra;
                ASSERT_EQ(RegionContains(rects, x, y), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(WindowRegion, SkinOf201By31KeepsItsOutline) {
    const Picture skin = RoundedSkin(201, 31, 6);
    const auto rects = ScanWindow(skin);
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 201; ++x) {
            ASSERT_EQ(RegionContains(rects, x, y), skin.View().ColourAt(x, y) != K)
                << x << "," << y;
        }
    }
    // The list ends with the extra column: x = 201, rows 0 to 32, that is 31 + 2 rows.
    EXPECT_EQ(rects.back(), (PixelRect{201, 0, 202, 33}));
}

// Key rectangles cut out of an ordinary background: long runs, which cross
// the 64-row and 64-column blocks a fast scan may work in.
Picture BlockyPicture(int width, int height, std::mt19937& random) {
    // Starts wholly ordinary so that the only key pixels are the cut rectangles.
    Picture picture{width, height,
                    std::vector<Pixel>(static_cast<std::size_t>(width) * height, PixelOf(O))};
    // Ends are drawn from 0 to width inclusive and sorted, so a cut is empty when both ends match,
    // and right never passes width, keeping each fill inside its row.
    std::uniform_int_distribution<int> x(0, width);
    std::uniform_int_distribution<int> y(0, height);
    for (int cut = 0; cut < 6; ++cut) {
        const int x0 = x(random);
        const int x1 = x(random);
        const int y0 = y(random);
        const int y1 = y(random);
        const int left = std::min(x0, x1);
        const int right = std::max(x0, x1);
        for (int row = std::min(y0, y1); row < std::max(y0, y1); ++row) {
            std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + left,
                        right - left, PixelOf(K));
        }
    }
    return picture;
}

// Any request: offsets, a rectangle smaller or larger than the picture,
// inverted corners. The fast scan must give the very rectangles of the
// literal one.
TEST(WindowRegion, MatchesTheLiteralScanForAnyRequest) {
    // maxSize bounds width and height, maxOffset how far each request edge may move from the
    // picture's, rounds how many pictures are drawn, and blocky which generator makes them.
    struct Family {
        const char* name;
        int maxSize;
        int maxOffset;
        int rounds;
        bool blocky;
    };
    const Family families[] = {{"small speckled", 12, 6, 400, false},
                               {"large speckled", 150, 70, 20, false},
                               {"large blocky", 200, 70, 40, true}};
    std::mt19937 random(77);
    for (const Family& family : families) {
        std::uniform_int_distribution<int> size(0, family.maxSize);
        std::uniform_int_distribution<int> offset(-family.maxOffset, family.maxOffset);
        std::uniform_real_distribution<double> share(0.0, 1.0);
        for (int round = 0; round < family.rounds; ++round) {
            const int width = size(random);
            const int height = size(random);
            const Picture picture = family.blocky
                                        ? BlockyPicture(width, height, random)
                                        : RandomPicture(width, height, share(random), random);
            // Each edge moves by up to maxOffset, so a request may start left of or above the
            // picture, end inside or past it, or have right below left or bottom above top.
            const int left = offset(random);
            const int top = offset(random);
            const int right = width + offset(random);
            const int bottom = height + offset(random);
            SCOPED_TRACE(::testing::Message()
                         << family.name << " " << width << " x " << height << " from (" << left
                         << "," << top << ") to (" << right << "," << bottom << ")");
            // The two must agree exactly, rectangle for rectangle and in the same order, not just
            // cover the same pixels.
            ASSERT_EQ(BuildWindowRegion(left, top, right, bottom, K, picture.View()),
                      LiteralRegionScan(left, top, right, bottom, K, picture.View()));
        }
    }
}

// Rows outside the picture count as non-key, so column 1's key pixel at row 0 splits it into kMin
// to 0 and 1 to kMax. Bottoms stay at kMax, where adding the two extra rows would pass the int32
// range.
TEST(WindowRegion, RowsAboveAndBelowThePictureJoinItsEdgeRuns) {
    const Picture picture = MakePicture(3, 2, {O, K, O, O, O, K});
    EXPECT_THAT(BuildWindowRegion(0, kMin, 3, kMax, K, picture.View()),
                ElementsAre(PixelRect{0, kMin, 1, kMax}, PixelRect{1, kMin, 2, 0},
                            PixelRect{1, 1, 2, kMax}, PixelRect{2, kMin, 3, 1},
                            PixelRect{2, 2, 3, kMax}, PixelRect{3, kMin, 4, kMax}));
}

// A request with int32 edges and the number of rectangles it must give for the 3 by 2 picture used
// below.
struct AbsurdCase {
    std::string name;
    std::int32_t left, top, right, bottom;
    std::size_t expectedCount;

    friend void PrintTo(const AbsurdCase& c, std::ostream* os) { *os << c.name; }
};

class AbsurdRequest : public ::testing::TestWithParam<AbsurdCase> {};

// Requests far larger than the picture cost one rectangle per column outside
// it, never memory in proportion to the requested area.
TEST_P(AbsurdRequest, StaysSmall) {
    const AbsurdCase& c = GetParam();
    const Picture picture = MakePicture(3, 2, {O, K, O, O, O, K});
    const auto rects = BuildWindowRegion(c.left, c.top, c.right, c.bottom, K, picture.View());
    EXPECT_EQ(rects.size(), c.expectedCount);
    // The list's allocation must stay within the column cap plus a few, whatever the request's
    // size.
    EXPECT_LE(rects.capacity(), static_cast<std::size_t>(kMaxRegionColumns) + 8);
    // Every rectangle must be non-empty, so no edge may have wrapped round the int32 range.
    for (const PixelRect& r : rects) {
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
    }
}

const auto kColumnCap = static_cast<std::size_t>(kMaxRegionColumns);

// Huge: columns 0 to 2 give 1, 1 and 2 rectangles, the other 19997 columns one each, and the extra
// column one: 4 + 19997 + 1 = 20002. The whole and wide ranges are cut to kMaxRegionColumns,
// TallOnly gives the six rectangles of the previous test, and a request starting two columns
// before kMax or with right below left yields none.
INSTANTIATE_TEST_SUITE_P(
    WindowRegion, AbsurdRequest,
    ::testing::Values(AbsurdCase{"Huge", 0, 0, 20000, 20000, 20002},
                      AbsurdCase{"WholeRange", kMin, kMin, kMax, kMax, kColumnCap},
                      AbsurdCase{"WideFromTheLeft", 5, 0, kMax, 2, kColumnCap},
                      AbsurdCase{"TallOnly", 0, kMin, 3, kMax, 6},
                      AbsurdCase{"StartsAtTheRightEnd", kMax - 2, 0, kMax, 5, 0},
                      AbsurdCase{"NothingToScan", 10, 10, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(WindowRegion, HugeRequestEndsWithTheRowAndColumnLimits) {
    const Picture picture = MakePicture(3, 2, {O, K, O, O, O, K});
    const auto rects = BuildWindowRegion(0, 0, 20000, 20000, K, picture.View());
    ASSERT_EQ(rects.size(), 20002u);
    // Index 3 is column 2's lower run, whose bottom is 20000 + 2.
    EXPECT_EQ(rects[3], (PixelRect{2, 2, 3, 20002}));
    EXPECT_EQ(rects.back(), (PixelRect{20000, 0, 20001, 20002}));
}

// A window's drawing may be part of a larger buffer, or stored bottom-up.
TEST(WindowRegion, ReadsViewsWithAnyStride) {
    std::mt19937 random(31);
    const Picture buffer = BlockyPicture(90, 70, random);
    // PixelView takes data, width, height and a stride in pixels; a negative stride starts at the
    // last buffer row and steps upward, so the fourth view reads rows 69 down to 2 from column 7.
    const PixelView views[] = {
        buffer.View(),
        {buffer.pixels.data() + 3 * 90 + 5, 70, 66, 90},   // a part of the buffer
        {buffer.pixels.data() + 69 * 90, 90, 70, -90},     // bottom-up
        {buffer.pixels.data() + 69 * 90 + 7, 80, 68, -90}, // a part, bottom-up
    };
    for (const PixelView& view : views) {
        SCOPED_TRACE(::testing::Message()
                     << view.width << " x " << view.height << ", stride " << view.stride);
        EXPECT_EQ(BuildWindowRegion(0, 0, view.width, view.height, K, view),
                  LiteralRegionScan(0, 0, view.width, view.height, K, view));
    }
}

TEST(WindowRegion, ViewsWithoutPixelsReadAsPicturesWithoutKey) {
    // With no pixels to read, a 3 by 2 request gives full columns plus the extra column, as if no
    // pixel were key.
    const RegionRects none = BuildWindowRegion(0, 0, 3, 2, K, PixelView{});
    const Pixel pixel = PixelOf(K);
    // A negative width, null data, and a picture whose 5 pixels cannot fill 3 by 4 are all read as
    // having no pixels, even though the pixels given are key.
    EXPECT_EQ(BuildWindowRegion(0, 0, 3, 2, K, PixelView{&pixel, -3, 2, 1}), none);
    EXPECT_EQ(BuildWindowRegion(0, 0, 3, 2, K, PixelView{nullptr, 3, 2, 3}), none);
    EXPECT_EQ(BuildWindowRegion(0, 0, 3, 2, K, MakePicture(3, 4, {K, K, K, K, K}).View()), none);
    EXPECT_THAT(none, ElementsAre(PixelRect{0, 0, 1, 4}, PixelRect{1, 0, 2, 4},
                                  PixelRect{2, 0, 3, 4}, PixelRect{3, 0, 4, 4}));
}

TEST(WindowRegion, KeyColourWithBitsAboveItsColourCutsNothing) {
    const Picture picture = MakePicture(1, 1, {K});
    // A key with bits in the top byte matches no pixel, so the single key pixel stays: {0, 0, 1,
    // 3} and then the extra column.
    EXPECT_THAT(BuildWindowRegion(0, 0, 1, 1, 0xFF000000 | K, picture.View()),
                ElementsAre(PixelRect{0, 0, 1, 3}, PixelRect{1, 0, 2, 3}));
}

// The union of the merged list, compared pixel by pixel with the original's.
void ExpectSameUnion(std::span<const PixelRect> original, std::span<const PixelRect> merged) {
    // The frame is the original list's bounding box; the merged list must have the same box and
    // cover the same pixels inside it.
    const PixelRect frame = BoundingBox(original);
    EXPECT_EQ(BoundingBox(merged), frame);
    EXPECT_EQ(CoveredPixels(merged, frame), CoveredPixels(original, frame));
}

TEST(MergeRectangles, KeepsTheUnionOfScannedPictures) {
    std::mt19937 random(4242);
    const double shares[] = {0.02, 0.3, 0.7, 0.98};
    // Sizes cycle through 1 to 29 wide and 1 to 23 tall, and the key share through four values.
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + round % 29;
        const int height = 1 + (round * 7) % 23;
        const Picture picture = RandomPicture(width, height, shares[round % 4], random);
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        const auto runs = ScanWindow(picture);
        const auto merged = MergeRectangles(runs);
        EXPECT_LE(merged.size(), runs.size());
        // Scanned runs never overlap, and merging them must not create overlap either.
        EXPECT_THAT(CoverageCounts(merged, BoundingBox(runs)), Each(Le(1)));
        ExpectSameUnion(runs, merged);
    }
}

TEST(MergeRectangles, KeepsTheUnionOfAnyList) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> corner(-8, 8);
    std::uniform_int_distribution<int> count(0, 40);
    for (int round = 0; round < 200; ++round) {
        RegionRects rects(static_cast<std::size_t>(count(random)));
        for (PixelRect& r : rects) {
            // Some rectangles come out empty or inverted on purpose.
            r = {corner(random), corner(random), corner(random), corner(random)};
        }
        // Input rectangles may overlap, be empty or be inverted; those add nothing to the union
        // and no empty rectangle may come out.
        const auto merged = MergeRectangles(rects);
        EXPECT_LE(merged.size(), rects.size());
        for (const PixelRect& r : merged) {
            ASSERT_TRUE(r.left < r.right && r.top < r.bottom);
        }
        ExpectSameUnion(rects, merged);
    }
}

TEST(MergeRectangles, KeepsTheUnionOfShuffledRuns) {
    std::mt19937 random(5);
    const auto runs = ScanWindow(RandomPicture(17, 13, 0.4, random));
    auto shuffled = runs;
    // Merging must not rely on the scan's column order: shuffled runs must still join into fewer
    // rectangles.
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    const auto merged = MergeRectangles(shuffled);
    EXPECT_LT(merged.size(), runs.size());
    ExpectSameUnion(runs, merged);
}

TEST(MergeRectangles, JoinsOnlyNeighboursWithTheSameRows) {
    // The first two share rows 0 to 4 and touch, so they join; {2, 1, 3, 4} starts a row lower and
    // stays apart, and {4, 1, 5, 4} has its rows but lies a column away.
    EXPECT_THAT(MergeRectangles({{0, 0, 1, 4}, {1, 0, 2, 4}, {2, 1, 3, 4}, {4, 1, 5, 4}}),
                ElementsAre(PixelRect{0, 0, 2, 4}, PixelRect{2, 1, 3, 4}, PixelRect{4, 1, 5, 4}));
    // Overlapping {0, 0, 5, 2} and {3, 0, 8, 2} join, then {8, 0, 9, 2} touches and joins too; the
    // row below spans the same columns but is not joined to them.
    EXPECT_THAT(MergeRectangles({{0, 0, 5, 2}, {3, 0, 8, 2}, {8, 0, 9, 2}, {0, 2, 9, 3}}),
                ElementsAre(PixelRect{0, 0, 9, 2}, PixelRect{0, 2, 9, 3}));
}

TEST(MergeRectangles, ReducesWholeSkinsToAFewRectangles) {
    const Picture solid{1920, 1080, std::vector<Pixel>(1920u * 1080u, PixelOf(O))};
    // A picture with no key gives one rectangle: its 1920 columns plus the extra one, and 1080
    // rows plus two.
    EXPECT_THAT(MergeRectangles(ScanWindow(solid)), ElementsAre(PixelRect{0, 0, 1921, 1082}));

    const Picture skin = RoundedSkin(800, 600, 24);
    const auto runs = ScanWindow(skin);
    const auto merged = MergeRectangles(runs);
    // Only the columns along a curved edge (48 under the corners, 300 under
    // the hole) keep rectangles of their own, two at most; all other columns
    // join their neighbours.
    EXPECT_LE(merged.size(), 2u * (48u + 300u) + 4u);
    EXPECT_LT(merged.size(), runs.size());
}

} // namespace
} // namespace brindlecot
