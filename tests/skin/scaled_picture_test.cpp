#include "skin/scaled_picture.h"

#include "ports/skinned_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace brindlecot {
namespace {

constexpr Pixel kKey = PixelOf(kKeyColour);
constexpr Pixel kBackground = 0xFF102030; // the top byte set, as Qt's images want it

// Kept pixels are dark and greenish: a trace of magenta in a blend would
// lift red or blue above every kept pixel under it.
Picture SpeckledPicture(int width, int height) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> channel(0, 0x60);
    std::uniform_int_distribution<int> oneIn(0, 4);
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        picture.pixels.push_back(oneIn(random) == 0
                                     ? kKey
                                     : static_cast<Pixel>(channel(random) << 16 |
                                                          (channel(random) + 0x80) << 8 |
                                                          channel(random)));
    }
    return picture;
}

struct Drawn {
    int width;
    int height;
    std::vector<Pixel> pixels;
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Drawn Draw(const Picture* picture, int dpi, int width, int height) {
    Drawn drawn{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
    DrawPicture(picture, dpi, kBackground, {drawn.pixels.data(), width, height, width});
    return drawn;
}

// The picture pixel whose span holds screen pixel i: the last whose left
// (or top) edge PixelEdge puts at i or before.
int Owner(int i, int dpi, int length) {
    int k = 0;
    while (k + 1 < length && PixelEdge((k + 1) * kTwipsPerDesignPixel, dpi) <= i) {
        ++k;
    }
    return k;
}

TEST(ScaledPictureTest, SizesFollowThePixelEdges) {
    struct Row {
        int pixels;
        int dpi;
        int length;
    };
    const Row rows[] = {
        {201, 96, 201},  {201, 120, 251}, {201, 144, 302}, {31, 144, 47}, {201, 168, 352},
        {201, 192, 402}, {31, 288, 93},   {7, 72, 5},      {0, 144, 0},   {201, 0, 201},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScaledLength(row.pixels, row.dpi), row.length) << row.pixels << " at " << row.dpi;
    }
}

TEST(ScaledPictureTest, WholeFactorsRepeatEveryPixel) {
    const Picture picture = SpeckledPicture(13, 7);
    for (const int factor : {1, 2, 3}) {
        const int dpi = kDesignDpi * factor;
        const Drawn drawn = Draw(&picture, dpi, 13 * factor, 7 * factor);
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                const Pixel source = picture.pixels[(y / factor) * 13 + x / factor];
                ASSERT_EQ(drawn.At(x, y), source | 0xFF000000u)
                    << x << ", " << y << " at " << factor << "x";
            }
        }
    }
}

// Whatever the factor: the outline is the picture's, edge for edge, and a
// kept pixel blends only kept pixels it lies over.
TEST(ScaledPictureTest, FractionalFactorsKeepTheOutlineAndNeverBlendInTheKey) {
    constexpr int kWidth = 23;
    constexpr int kHeight = 11;
    const Picture picture = SpeckledPicture(kWidth, kHeight);
    for (const int dpi : {72, 120, 144, 168, 240}) {
        const Drawn drawn =
            Draw(&picture, dpi, ScaledLength(kWidth, dpi), ScaledLength(kHeight, dpi));
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                SCOPED_TRACE(testing::Message() << x << ", " << y << " at " << dpi);
                const Pixel owner =
                    picture.pixels[Owner(y, dpi, kHeight) * kWidth + Owner(x, dpi, kWidth)];
                const Pixel pixel = drawn.At(x, y) & kColourBits;
                ASSERT_EQ(pixel == kKey, owner == kKey);
                if (pixel == kKey) {
                    continue;
                }
                // Each channel within the kept pixels under this one.
                Pixel low = 0xFFFFFF;
                Pixel high = 0;
                for (int k = y * kDesignDpi / dpi; k <= (y * kDesignDpi + kDesignDpi - 1) / dpi;
                     ++k) {
                    for (int j = x * kDesignDpi / dpi; j <= (x * kDesignDpi + kDesignDpi - 1) / dpi;
                         ++j) {
                        const Pixel under = picture.pixels[std::min(k, kHeight - 1) * kWidth +
                                                           std::min(j, kWidth - 1)];
                        if (under != kKey) {
                            for (const int shift : {0, 8, 16}) {
                                const Pixel mask = 0xFFu << shift;
                                low = (low & ~mask) | std::min(low & mask, under & mask);
                                high = (high & ~mask) | std::max(high & mask, under & mask);
                            }
                        }
                    }
                }
                for (const int shift : {0, 8, 16}) {
                    const Pixel mask = 0xFFu << shift;
                    ASSERT_GE(pixel & mask, low & mask);
                    ASSERT_LE(pixel & mask, high & mask);
                }
            }
        }
    }
}

// Two neighbours whose even blend would be exactly magenta: the pixel between
// them takes its owner's colour instead.
TEST(ScaledPictureTest, ABlendThatComesOutAsTheKeyTakesItsOwnersColour) {
    const Pixel a = 0xFE00FF; // (254, 0, 255)
    const Pixel b = 0xFF00FE; // (255, 0, 254)
    const Picture picture{2, 1, {a, b}};
    const Drawn drawn = Draw(&picture, 144, 3, 2);
    EXPECT_EQ(drawn.At(0, 0) & kColourBits, a);
    EXPECT_EQ(drawn.At(1, 0) & kColourBits, a);
    EXPECT_EQ(drawn.At(2, 0) & kColourBits, b);
    EXPECT_EQ(drawn.At(0, 1), drawn.At(0, 0)) << "the picture's one row, scaled to two";
}

TEST(ScaledPictureTest, TheCanvasOutsideThePictureIsBackgroundAndNothingSpills) {
    const Picture picture = SpeckledPicture(4, 3);
    // Rows 10 pixels apart, 8 of them drawn: a larger canvas keeps its
    // background, a smaller one cuts the picture, and the gap is untouched.
    constexpr Pixel kUntouched = 0xABCDEF;
    std::vector<Pixel> pixels(10 * 9, kUntouched);
    DrawPicture(&picture, 192, kBackground, {pixels.data(), 8, 9, 10});
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 10; ++x) {
            const Pixel pixel = pixels[static_cast<std::size_t>(y) * 10 + x];
            if (x >= 8) {
                EXPECT_EQ(pixel, kUntouched) << x << ", " << y;
            } else if (y >= 6) {
                EXPECT_EQ(pixel, kBackground) << x << ", " << y;
            } else {
                EXPECT_EQ(pixel, picture.pixels[(y / 2) * 4 + x / 2] | 0xFF000000u);
            }
        }
    }
    const Drawn nothing = Draw(nullptr, 144, 3, 2);
    EXPECT_EQ(nothing.pixels, std::vector<Pixel>(6, kBackground));
}

} // namespace
} // namespace brindlecot
