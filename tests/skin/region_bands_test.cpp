#include "skin/region_bands.h"

#include "support/region_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace brindlecot {
namespace {

// Bands from the top; within a band, one height, sorted from the left and
// apart; no band equal to the touching one above it.
void ExpectBanded(const std::vector<PixelRect>& bands) {
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const PixelRect& a = bands[i - 1];
        const PixelRect& b = bands[i];
        if (a.top == b.top) {
            EXPECT_EQ(a.bottom, b.bottom) << i;
            EXPECT_LT(a.right, b.left) << i;
        } else {
            EXPECT_LE(a.bottom, b.top) << i;
        }
    }
}

TEST(BandedRectangles, HoldTheClippedUnionInBands) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-3, 24);
    const PixelRect clip{0, 0, 20, 18};
    for (int round = 0; round < 300; ++round) {
        std::vector<PixelRect> rects(static_cast<std::size_t>(round % 12));
        for (PixelRect& r : rects) {
            const int x = coordinate(random);
            const int y = coordinate(random);
            r = {x, y, x + coordinate(random) % 8, y + coordinate(random) % 8};
        }
        const std::vector<PixelRect> bands = BandedRectangles(rects, clip);
        const std::vector<bool> inside = test::CoveredPixels(bands, clip);
        EXPECT_EQ(inside, test::CoveredPixels(rects, clip)) << "round " << round;
        // Nothing outside the clip, and no pixel twice.
        const std::vector<int> anywhere = test::CoverageCounts(bands, {-5, -5, 30, 30});
        EXPECT_EQ(std::count(anywhere.begin(), anywhere.end(), 1),
                  std::count(inside.begin(), inside.end(), true))
            << "round " << round;
        EXPECT_EQ(std::count_if(anywhere.begin(), anywhere.end(), [](int n) { return n > 1; }), 0)
            << "round " << round;
        ExpectBanded(bands);
    }
}

TEST(BandedRectangles, JoinEqualBandsAndTouchingSpans) {
    // Two columns side by side, each cut in two rows: one rectangle.
    const std::vector<PixelRect> columns = {{0, 0, 1, 1}, {0, 1, 1, 2}, {1, 0, 2, 2}};
    EXPECT_EQ(BandedRectangles(columns, {0, 0, 10, 10}), (std::vector<PixelRect>{{0, 0, 2, 2}}));
    EXPECT_TRUE(BandedRectangles(columns, {5, 5, 10, 10}).empty());
}

} // namespace
} // namespace brindlecot
