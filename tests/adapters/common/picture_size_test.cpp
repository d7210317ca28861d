/*
 * Builds minimal picture headers byte by byte and checks the size each format's header claims and
 * which sizes are refused. It also checks how a file on disk is read far enough to reach its
 * claim. The helpers append fields in little- or big-endian order after each signature, and Cut
 * trims a header so every field can be tested truncated. ClaimedPictureSize works on bytes in
 * memory. ClaimedSizeProblem takes a path and returns PictureSizeProblem's text for the claim, or
 * an empty string when nothing is claimed.
 */
#include "adapters/common/picture_size.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

// Uses the view's length, so a literal passed without the sv suffix stops at its first NUL:
// Text("GIF89a\x10\0") yields seven bytes.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Writes the low count bytes of value, least significant first unless bigEndian. Shifting a 64-bit
// value by 64 or more is undefined, so those positions get zero: Append(bytes, 0, 12) writes
// twelve zeros.
void Append(Bytes& bytes, std::uint64_t value, int count, bool bigEndian = false) {
    for (int i = 0; i < count; ++i) {
        const int shift = 8 * (bigEndian ? count - 1 - i : i);
        bytes.push_back(static_cast<std::uint8_t>(shift < 64 ? value >> shift : 0));
    }
}

// Header size lands at byte 14, then width and height take two bytes each for the 12-byte header
// and four otherwise; Bmp(12, 640, 480) is 2+12+4+2+2 = 22 bytes.
Bytes Bmp(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
    Bytes bytes = Text("BM");
    Append(bytes, 0, 12);
    Append(bytes, headerSize, 4);
    const int side = headerSize == 12 ? 2 : 4;
    Append(bytes, static_cast<std::uint32_t>(width), side);
    Append(bytes, static_cast<std::uint32_t>(height), side);
    return bytes;
}

// Signature, chunk length 13, IHDR, then big-endian width and height: 24 bytes, ending before the
// rest of that chunk.
Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = Text("\x89PNG\r\n\x1A\n");
    Append(bytes, 13, 4, true);
    const Bytes ihdr = Text("IHDR");
    bytes.insert(bytes.end(), ihdr.begin(), ihdr.end());
    Append(bytes, width, 4, true);
    Append(bytes, height, 4, true);
    return bytes;
}

// A GIF screen with a two-colour table, a comment and one frame per size.
Bytes Gif(std::uint16_t width, std::uint16_t height,
          const std::vector<std::pair<std::uint16_t, std::uint16_t>>& frames) {
    Bytes bytes = Text("GIF89a");
    Append(bytes, width, 2);
    Append(bytes, height, 2);
    Append(bytes, 0x80, 1);
    Append(bytes, 0, 2);
    Append(bytes, 0, 6); // the colour table
    for (const int byte : {0x21, 0xFE, 3, 0x61, 0x62, 0x63, 0}) {
        bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    // Each frame is 15 bytes and the trailer one more, so Cut(..., 9) on a one-frame GIF keeps the
    // frame's first seven bytes, ending after its width.
    for (const auto& [frameWidth, frameHeight] : frames) {
        bytes.push_back(0x2C);
        Append(bytes, 0, 4);
        Append(bytes, frameWidth, 2);
        Append(bytes, frameHeight, 2);
        for (const int byte : {0, 2, 2, 0x4C, 0x01, 0}) {
            bytes.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    bytes.push_back(0x3B);
    return bytes;
}

// Start, fill bytes, an application segment, then the frame header.
Bytes Jpeg(std::uint8_t frameMarker, std::uint16_t width, std::uint16_t height) {
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xFF, 0xE0};
    // The length 6 counts its own two bytes and the four zeros after it.
    Append(bytes, 6, 2, true);
    Append(bytes, 0, 4);
    bytes.push_back(0xFF);
    bytes.push_back(frameMarker);
    // 11 counts the length itself, one byte, height, width and the four final bytes; height
    // precedes width.
    Append(bytes, 11, 2, true);
    bytes.push_back(8);
    Append(bytes, height, 2, true);
    Append(bytes, width, 2, true);
    Append(bytes, 0x01011100, 4);
    return bytes;
}

// Drops the last `less` bytes; less must not exceed the size.
Bytes Cut(Bytes bytes, std::size_t less) {
    bytes.resize(bytes.size() - less);
    return bytes;
}

TEST(ClaimedPictureSize, ReadsTheSizeEachHeaderClaims) {
    const struct {
        const char* name;
        Bytes head;
        std::int64_t width;
        std::int64_t height;
    } rows[] = {
        {"BMP", Bmp(40, 300, 40), 300, 40},
        {"BMP, rows from the top", Bmp(40, 300, -40), 300, 40},
        {"BMP, the oldest header", Bmp(12, 640, 480), 640, 480},
        {"BMP, an absurd height", Bmp(40, 1, INT32_MIN), 1, std::int64_t{1} << 31},
        {"PNG", Png(60000, 60000), 60000, 60000},
        {"GIF", Gif(20, 10, {{20, 10}}), 20, 10},
        {"GIF, a later frame larger than its screen", Gif(20, 10, {{4, 4}, {65535, 12}}), 65535,
         12},
        {"GIF, frames cut off", Cut(Gif(20, 10, {{65535, 65535}}), 9), 20, 10},
        {"JPEG, baseline", Jpeg(0xC0, 1920, 1080), 1920, 1080},
        {"JPEG, progressive", Jpeg(0xC2, 65535, 65535), 65535, 65535},
    };
    // A negative BMP height counts by its magnitude, and INT32_MIN gives 2^31, hence 64-bit
    // expectations. GIF frames count too: a 20 x 10 screen with a 65535 x 12 frame claims 65535 x
    // 12, while a frame cut before its height is ignored.
    for (const auto& row : rows) {
        const std::optional<PictureSize> size = ClaimedPictureSize(row.head);
        ASSERT_TRUE(size) << row.name;
        EXPECT_EQ(size->width, row.width) << row.name;
        EXPECT_EQ(size->height, row.height) << row.name;
    }
}

TEST(ClaimedPictureSize, ClaimsNothingForOtherOrCutHeaders) {
    const struct {
        const char* name;
        Bytes head;
    } rows[] = {
        {"empty", {}},
        {"text", Text("[skin]\nname=x\n")},
        {"ICO", Text("\0\0\1\0\1\0"sv)},
        {"BMP cut in its size", Cut(Bmp(40, 300, 40), 1)},
        {"PNG cut in its size", Cut(Png(300, 40), 1)},
        {"PNG without its header chunk", Text("\x89PNG\r\n\x1A\n\0\0\0\x0DIDAT\0\0\0\1\0\0\0\1"sv)},
        {"GIF cut in its screen", Text("GIF89a\x10\0")},
        {"JPEG cut in its frame header", Cut(Jpeg(0xC0, 10, 10), 6)},
        {"JPEG whose data starts before a frame header", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}},
        {"JPEG with no marker where one belongs", Bytes{0xFF, 0xD8, 0x00, 0xC0, 0, 2, 0, 0}},
    };
    // ICO and the PNG rows use sv so their NUL bytes are kept.
    for (const auto& row : rows) {
        EXPECT_FALSE(ClaimedPictureSize(row.head)) << row.name;
    }
}

TEST(PictureSizeProblem, RefusesPicturesBeyondTheBounds) {
    const struct {
        std::int64_t width;
        std::int64_t height;
        std::string problem;
    } rows[] = {
        {7680, 4320, ""}, // a whole 8K screen
        {16384, 2048, ""},
        {201, 31, ""},
        {16385, 1, "too large (16385 x 1 pixels; at most 16384 a side and 33554432 in all)"},
        {1, 16385, "too large (1 x 16385 pixels; at most 16384 a side and 33554432 in all)"},
        {16384, 2049, "too large (16384 x 2049 pixels; at most 16384 a side and 33554432 in all)"},
        {60000, 60000,
         "too large (60000 x 60000 pixels; at most 16384 a side and 33554432 in all)"},
        {0, 10, "an empty picture"},
        {10, -1, "an empty picture"},
    };
    // 16384 x 2048 is exactly 33554432 and passes; 16384 x 2049 is refused though neither side is
    // over. 7680 x 4320 is 33177600. A zero or negative side is an empty picture.
    for (const auto& row : rows) {
        EXPECT_EQ(PictureSizeProblem(row.width, row.height), row.problem)
            << row.width << " x " << row.height;
    }
}

// A JPEG whose frame header comes behind an application segment of
// `metadata` bytes, as a camera's metadata puts it.
Bytes JpegAfterMetadata(std::uint16_t width, std::uint16_t height, std::uint16_t metadata) {
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xE1};
    // The segment length counts its own two bytes plus the metadata.
    Append(bytes, metadata + 2u, 2, true);
    bytes.resize(bytes.size() + metadata);
    const Bytes rest = Jpeg(0xC0, width, height);
    // Skips the first two bytes Jpeg writes, so the file keeps one start and the frame header
    // follows the metadata.
    bytes.insert(bytes.end(), rest.begin() + 2, rest.end());
    return bytes;
}

// Files whose size claim lies beyond their first bytes are read on as far
// as the claim goes.
TEST(ClaimedSizeProblem, ReadsTheHeadOfAFileAsFarAsItsClaim) {
    const std::string tooLarge =
        "too large (60000 x 60000 pixels; at most 16384 a side and 33554432 in all)";
    // 26 bytes of screen, table and comment plus 400 frames of 15 bytes put the large frame at
    // byte 6026.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> frames(400, {4, 4});
    frames.emplace_back(60000, 60000);
    const struct {
        const char* name;
        Bytes file;
        std::string problem;
    } rows[] = {
        {"huge.png", Png(60000, 60000), tooLarge},
        {"fine.gif", Gif(201, 31, {{201, 31}}), ""},
        {"late-frame.gif", Gif(20, 10, frames), tooLarge},
        {"metadata.jpg", JpegAfterMetadata(60000, 60000, 5000), tooLarge},
        {"fine-metadata.jpg", JpegAfterMetadata(1920, 1080, 5000), ""},
        {"empty.bmp", Text("BM"), ""},
        {"short.gif", Text("GIF89a\x10\0"), ""},
    };
    const test::TempFolder folder;
    for (const auto& row : rows) {
        EXPECT_EQ(ClaimedSizeProblem(
                      folder.Write(row.name, std::string(row.file.begin(), row.file.end()))),
                  row.problem)
            << row.name;
    }
    // A missing file claims nothing, so no problem is reported, as for empty.bmp and short.gif.
    EXPECT_EQ(ClaimedSizeProblem(folder.PathText("absent.png")), "");
}

} // namespace
} // namespace brindlecot
