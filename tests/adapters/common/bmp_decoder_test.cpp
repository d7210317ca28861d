/*
 * Tests a decoder for uncompressed BMP files. Each file is assembled in memory by MakeBmp and
 * checked three ways: the pixels it yields, top row first; a list of unsupported or damaged
 * variants that must decode to nothing; and loading from disk, where a missing or non-BMP file
 * yields no picture.
 */
#include "adapters/common/bmp_decoder.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the value low byte first, as every BMP header field is stored; the vector must already
// reach at + 4.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void Put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A BMP file as a paint program writes it: headers, colour table, then the
// rows as given (already in file order and padded).
Bytes MakeBmp(std::int32_t width, std::int32_t height, int bits, const Bytes& palette,
              const Bytes& rows) {
    // The 14-byte file header plus the 40-byte info header, then the colour table; with kPalette's
    // 12 bytes the pixels start at 66.
    const std::uint32_t pixelsAt = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    Bytes bytes(pixelsAt, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Offset 2 holds the file size and 10 the pixel offset. From 14 come the header size, width,
    // height (negative for top-down rows), planes and bit depth. The compression field at 30 is
    // left 0.
    Put32(bytes, 2, pixelsAt + static_cast<std::uint32_t>(rows.size()));
    Put32(bytes, 10, pixelsAt);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, static_cast<std::uint16_t>(bits));
    // The number of table colours, four bytes to an entry; kPalette gives 3.
    Put32(bytes, 46, static_cast<std::uint32_t>(palette.size() / 4));
    std::copy(palette.begin(), palette.end(), bytes.begin() + 54);
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

struct DecodeRow {
    std::string name;
    Bytes file;
    int width;
    std::vector<Pixel> pixels; // rows from the top
};

// Magenta, white, a grey and black; in BMP's blue-green-red byte order.
const Bytes kPalette = {0xFF, 0x00, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0x80, 0x80, 0x80, 0};

// Expected pixels read 0xRRGGBB from file bytes in blue-green-red order, so {1, 2, 3} gives
// 0x030201. In the first case the second file row is the top one. In the 4-bit case 0x01, 0x20
// hold the indices 0, 1, 2.
std::vector<DecodeRow> DecodeRows() {
    return {
        // Three pixels make nine bytes a row, padded to twelve.
        {"24 bits, bottom-up rows",
         MakeBmp(3, 2, 24, {}, {1,    2, 3,    4, 5, 6, 7,    8,    9,    0,    0,    0,
                                0xFF, 0, 0xFF, 0, 0, 0, 0x10, 0x20, 0x30, 0xAA, 0xAA, 0xAA}),
         3,
         {0xFF00FF, 0x000000, 0x302010, 0x030201, 0x060504, 0x090807}},
        {"24 bits, top-down rows",
         MakeBmp(1, -2, 24, {}, {1, 2, 3, 0, 4, 5, 6, 0}),
         1,
         {0x030201, 0x060504}},
        {"32 bits, the top byte unused",
         MakeBmp(2, 1, 32, {}, {1, 2, 3, 0x80, 0xFF, 0, 0xFF, 0xFF}),
         2,
         {0x030201, 0xFF00FF}},
        {"8 bits through the colour table, an index beyond it black",
         MakeBmp(4, 1, 8, kPalette, {0, 1, 2, 200}),
         4,
         {0xFF00FF, 0xFFFFFF, 0x808080, 0}},
        {"4 bits, high half first",
         MakeBmp(3, 1, 4, kPalette, {0x01, 0x20, 0, 0}),
         3,
         {0xFF00FF, 0xFFFFFF, 0x808080}},
        {"1 bit, from the high bit, across a byte",
         MakeBmp(10, 1, 1, kPalette, {0b10100000, 0b01000000, 0, 0}),
         10,
         {0xFFFFFF, 0xFF00FF, 0xFFFFFF, 0xFF00FF, 0xFF00FF, 0xFF00FF, 0xFF00FF, 0xFF00FF, 0xFF00FF,
          0xFFFFFF}},
    };
}

TEST(DecodePlainBmp, GivesEveryPixelFromTheTopLeft) {
    for (const DecodeRow& row : DecodeRows()) {
        const std::optional<Picture> picture = DecodePlainBmp(row.file, kSkinPictureBounds);
        ASSERT_TRUE(picture) << row.name;
        EXPECT_EQ(picture->width, row.width) << row.name;
        // The height the test expects is the pixel count divided by the width, e.g. 6 / 3 = 2
        // rows.
        EXPECT_EQ(picture->height, static_cast<int>(row.pixels.size()) / row.width) << row.name;
        EXPECT_EQ(picture->pixels, row.pixels) << row.name;
    }
}

TEST(DecodePlainBmp, LeavesOtherAndDamagedFilesToThePlatform) {
    const Bytes good = MakeBmp(2, 2, 24, {}, Bytes(16, 0x11));
    ASSERT_TRUE(DecodePlainBmp(good, kSkinPictureBounds));
    // Each damaged variant overwrites one 32-bit field of the good 2 x 2 file, which must decode
    // itself.
    const auto changed = [&](std::size_t at, std::uint32_t value) {
        Bytes bytes = good;
        Put32(bytes, at, value);
        return bytes;
    };
    // Drops the last padding byte of the pixel rows, so the rows no longer fill 16 bytes.
    const Bytes truncated(good.begin(), good.end() - 1);
    // Overwrites the "BM" signature and the size field after it.
    const Bytes notBmp = changed(0, 0x89504E47);
    const struct {
        const char* name;
        Bytes file;
        // A pair of limits handed to the decoder; the last three rows pass pairs that the
        // picture's width, height or pixel count exceeds.
        PictureBounds bounds;
    } rows[] = {
        {"one byte of pixels missing", truncated, kSkinPictureBounds},
        {"no BMP at all", notBmp, kSkinPictureBounds},
        {"headers only", Bytes(good.begin(), good.begin() + 30), kSkinPictureBounds},
        {"compressed rows", changed(30, 1), kSkinPictureBounds},
        {"bit fields", changed(30, 3), kSkinPictureBounds},
        {"the oldest, smaller header", changed(14, 12), kSkinPictureBounds},
        {"16 bits a pixel", changed(28, 16), kSkinPictureBounds},
        {"two planes", changed(26, 2 | (24 << 16)), kSkinPictureBounds},
        {"no width", changed(18, 0), kSkinPictureBounds},
        {"no height", changed(22, 0), kSkinPictureBounds},
        {"a negative width", changed(18, 0xFFFFFFFE), kSkinPictureBounds},
        {"pixels past the end", changed(10, 0xFFFFFFF0), kSkinPictureBounds},
        {"an absurd height", changed(22, 0x80000000), kSkinPictureBounds},
        {"wider than allowed", good, {1, 4}},
        {"taller than allowed", MakeBmp(1, -3, 24, {}, Bytes(12, 0)), {2, 4}},
        {"more pixels than allowed", good, {2, 3}},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(DecodePlainBmp(row.file, row.bounds)) << row.name;
    }
}

TEST(LoadPlainBmpFile, ReadsTheFileAndLeavesWhatItCannotReadToThePlatform) {
    const test::TempFolder folder;
    // A 1 x 1 picture: three colour bytes and one padding byte make its row four bytes.
    const Bytes bmp = MakeBmp(1, 1, 24, {}, {1, 2, 3, 0});
    const std::string path = folder.Write("a.bmp", std::string(bmp.begin(), bmp.end()));
    const PictureRef picture = LoadPlainBmpFile(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, std::vector<Pixel>{0x030201});
    EXPECT_FALSE(LoadPlainBmpFile(folder.PathText("absent.bmp")));
    // A text file that is not a BMP loads as no picture, like the absent one.
    EXPECT_FALSE(LoadPlainBmpFile(folder.Write("b.bmp", "[skin]\n")));
}

} // namespace
} // namespace brindlecot
