/*
 * Reads a BMP file into a Bitmap for tests to inspect. ReadBitmap rejects files whose headers are
 * too short, unsigned or compressed, and returns header fields alone for anything but 24 bits per
 * pixel. For 24-bit files it decodes each row into Colour values, with red in the low byte and
 * blue in the high byte, listed from the top row down whatever the file's row order.
 */
#pragma once

#include "ports/picture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::test {

// An uncompressed BMP file's pixels, read from its headers as a system would.
struct Bitmap {
    int bitsPerPixel = 0;
    int width = 0;
    int height = 0;
    std::vector<Colour> colours; // rows from the top, 24-bit files only

    Colour At(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
    bool IsKey(int x, int y) const { return At(x, y) == kKeyColour; }
};

// Reads `size` bytes from `at` onward, first byte lowest: the loop starts at the last byte and
// shifts it up, so bytes 0x36, 0x01 give 0x0136. The caller must keep at + size within `bytes`.
inline std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

inline std::optional<Bitmap> ReadBitmap(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Needs at least the 14-byte file header plus a 40-byte info header, the "BM" signature, an
    // info header size of at least 40 at offset 14, and compression 0 at offset 30.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || LittleEndian(bytes, 14, 4) < 40 ||
        LittleEndian(bytes, 30, 4) != 0) {
        return std::nullopt;
    }
    Bitmap bitmap;
    bitmap.width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
    // A negative height marks rows stored top-down; only its magnitude is kept as the height.
    const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    bitmap.height = height < 0 ? -height : height;
    bitmap.bitsPerPixel = static_cast<int>(LittleEndian(bytes, 28, 2));
    // Other depths or a non-positive width return the header fields with `colours` left empty, so
    // a test can still check bitsPerPixel.
    if (bitmap.bitsPerPixel != 24 || bitmap.width <= 0) {
        return bitmap;
    }
    const std::size_t offset = LittleEndian(bytes, 10, 4);
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, (15 + 3) & ~3 gives 16.
    const std::size_t stride = (static_cast<std::size_t>(bitmap.width) * 3 + 3) & ~std::size_t{3};
    if (offset + stride * bitmap.height > bytes.size()) {
        return std::nullopt;
    }
    for (int y = 0; y < bitmap.height; ++y) {
        // Bottom-up files store the top row last, so y = 0 reads row height - 1.
        const std::size_t row = height < 0 ? y : bitmap.height - 1 - y;
        for (int x = 0; x < bitmap.width; ++x) {
            const std::size_t at = offset + row * stride + static_cast<std::size_t>(x) * 3;
            bitmap.colours.push_back(LittleEndian(bytes, at + 2, 1) |
                                     LittleEndian(bytes, at + 1, 1) << 8 |
                                     LittleEndian(bytes, at, 1) << 16);
        }
    }
    return bitmap;
}

} // namespace brindlecot::test
