/*
 * Decodes uncompressed BMP bytes into a Picture whose pixels run row by row from the top, each
 * pixel packed as red, green and blue. ReadLayout checks the headers against the supported forms
 * and against `bounds`, and works out the row stride and, for indexed depths, the colour table.
 * DecodePlainBmp then maps each output row to its row in the file and has DecodeRow unpack it.
 * LoadPlainBmpFile reads the file up to a size cap first and turns a failed allocation into no
 * picture.
 */
#include "adapters/common/bmp_decoder.h"

#include "base/file_bytes.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40; // the smallest header with these fields
constexpr std::uint32_t kUncompressed = 0;
// Skins' pictures are far smaller; a larger BMP goes to the platform's
// decoder, which reads it without holding the whole file.
constexpr std::uintmax_t kLargestDirectBmp = 64 << 20;

// Little-endian. The top byte is widened before its shift so the shift into bit 31 is done
// unsigned rather than on a promoted int.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Reads bytes stored blue, green, red into red in bits 16 to 23, green in 8 to 15 and blue in 0 to
// 7.
Pixel PixelAt(const std::uint8_t* bgr) {
    return (Pixel{bgr[2]} << 16) | (Pixel{bgr[1]} << 8) | bgr[0];
}

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::size_t pixelsAt = 0;
    std::size_t stride = 0;
    std::vector<Pixel> palette;
};

bool IsSupportedDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// The colour table after the headers; its missing entries read as black.
std::vector<Pixel> ReadPalette(std::span<const std::uint8_t> bytes, std::size_t at, int bits,
                               std::uint32_t used) {
    const std::size_t most = std::size_t{1} << bits;
    // With 8 bits, 0 or 300 colours used give 256 entries read, and 16 gives 16 with the other 240
    // left black.
    const std::size_t count = used == 0 || used > most ? most : used;
    std::vector<Pixel> palette(most, 0);
    // Entries that run past the end of the bytes stay black rather than fail the decode.
    for (std::size_t i = 0; i < count && at + 4 * i + 4 <= bytes.size(); ++i) {
        palette[i] = PixelAt(bytes.data() + at + 4 * i);
    }
    return palette;
}

std::optional<Layout> ReadLayout(std::span<const std::uint8_t> bytes, PictureBounds bounds) {
    // The 54 bytes of both headers cover every fixed field read below, the last ending at offset
    // 49.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t infoSize = Read32(bytes, 14);
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Read32(bytes, 22));
    const int bits = Read16(bytes, 28);
    if (infoSize < kInfoHeaderSize || Read16(bytes, 26) != 1 || !IsSupportedDepth(bits) ||
        Read32(bytes, 30) != kUncompressed || width <= 0 ||
        !PictureSizeProblem(width, std::abs(std::int64_t{height}), bounds).empty()) {
        return std::nullopt;
    }
    Layout layout;
    layout.width = width;
    layout.height = std::abs(height);
    layout.topDown = height < 0;
    layout.bitsPerPixel = bits;
    layout.pixelsAt = Read32(bytes, 10);
    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits give (72+31)/32*4 = 12 bytes, and
    // 10 pixels at 1 bit give 4.
    layout.stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // Dividing instead of multiplying stride by height cannot overflow; every row, with its
    // padding, must lie inside the bytes.
    if (layout.pixelsAt > bytes.size() || (bytes.size() - layout.pixelsAt) / layout.stride <
                                              static_cast<std::size_t>(layout.height)) {
        return std::nullopt;
    }
    if (bits <= 8) {
        // The table follows the info header at its stated size, so longer headers are stepped
        // over; offset 46 holds the count of colours used.
        layout.palette = ReadPalette(bytes, kFileHeaderSize + infoSize, bits, Read32(bytes, 46));
    }
    return layout;
}

void DecodeRow(const Layout& layout, const std::uint8_t* row, Pixel* out) {
    const int bits = layout.bitsPerPixel;
    // At 32 bits the step of 4 skips each pixel's fourth byte.
    if (bits >= 24) {
        const int step = bits / 8;
        for (int x = 0; x < layout.width; ++x) {
            out[x] = PixelAt(row + x * step);
        }
        return;
    }
    // Indexed pixels fill each byte from its high bits.
    const int perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    for (int x = 0; x < layout.width; ++x) {
        // At 4 bits, pixel 0 takes shift 4 (the high nibble) and pixel 1 shift 0; at 1 bit, pixel
        // 0 takes shift 7.
        const int shift = 8 - bits * (x % perByte + 1);
        // The palette always has 1 << bits entries, so the masked index stays in range.
        out[x] = layout.palette[(row[x / perByte] >> shift) & mask];
    }
}

} // namespace

std::optional<Picture> DecodePlainBmp(std::span<const std::uint8_t> bytes, PictureBounds bounds) {
    const std::optional<Layout> layout = ReadLayout(bytes, bounds);
    if (!layout) {
        return std::nullopt;
    }
    Picture picture;
    picture.width = layout->width;
    picture.height = layout->height;
    picture.pixels.resize(static_cast<std::size_t>(layout->width) * layout->height);
    for (int y = 0; y < layout->height; ++y) {
        // Bottom-up files store the lowest row first: with height 4, output row 0 comes from file
        // row 3.
        const int fileRow = layout->topDown ? y : layout->height - 1 - y;
        DecodeRow(*layout, bytes.data() + layout->pixelsAt + fileRow * layout->stride,
                  picture.pixels.data() + static_cast<std::size_t>(y) * layout->width);
    }
    return picture;
}

PictureRef LoadPlainBmpFile(std::string_view path) {
    const std::optional<std::string> bytes = ReadFileBytes(path, kLargestDirectBmp);
    if (!bytes) {
        return nullptr;
    }
    // Resizing the pixel vector can throw std::bad_alloc for a large picture within the bounds.
    try {
        std::optional<Picture> picture = DecodePlainBmp(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
            kSkinPictureBounds);
        return picture ? std::make_shared<const Picture>(std::move(*picture)) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr; // the platform's decoder says why
    }
}

} // namespace brindlecot
