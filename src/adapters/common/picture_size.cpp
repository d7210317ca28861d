#include "adapters/common/picture_size.h"

#include "base/file_bytes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace brindlecot {
namespace {

using Bytes = std::span<const std::uint8_t>;

// A BMP or a PNG tells its size within its first bytes; a GIF's later
// frames and a JPEG's frame header behind its metadata need a longer head,
// enough for any header these formats put first.
constexpr std::size_t kShortHeadBytes = 32;
constexpr std::size_t kHeadBytes = 256 * 1024;

bool Fits(Bytes bytes, std::size_t at, std::size_t count) {
    return at <= bytes.size() && count <= bytes.size() - at;
}

std::uint32_t Little(Bytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

std::uint32_t Big(Bytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool StartsWith(Bytes bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// A negative height means rows from the top; the oldest header has 16 bits.
std::optional<PictureSize> BmpSize(Bytes bytes) {
    if (!Fits(bytes, 14, 4)) {
        return std::nullopt;
    }
    if (Little(bytes, 14, 4) == 12) {
        return Fits(bytes, 18, 4)
                   ? std::optional<PictureSize>({Little(bytes, 18, 2), Little(bytes, 20, 2)})
                   : std::nullopt;
    }
    if (!Fits(bytes, 18, 8)) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(Little(bytes, 22, 4));
    return PictureSize{std::abs(std::int64_t{width}), std::abs(std::int64_t{height})};
}

std::optional<PictureSize> PngSize(Bytes bytes) {
    if (!Fits(bytes, 12, 12) || !StartsWith(bytes.subspan(12), "IHDR")) {
        return std::nullopt;
    }
    return PictureSize{Big(bytes, 16, 4), Big(bytes, 20, 4)};
}

// Skips a GIF's data sub-blocks from `at`; the position after their end.
std::optional<std::size_t> SkipSubBlocks(Bytes bytes, std::size_t at) {
    while (Fits(bytes, at, 1)) {
        const std::size_t length = bytes[at];
        at += 1 + length;
        if (length == 0) {
            return at;
        }
    }
    return std::nullopt;
}

std::size_t ColourTableBytes(std::uint8_t flags) {
    return (flags & 0x80) != 0 ? 3 * (std::size_t{2} << (flags & 7)) : 0;
}

// Decoders make room for every frame, so each frame counts.
std::optional<PictureSize> GifSize(Bytes bytes) {
    if (!Fits(bytes, 6, 7)) {
        return std::nullopt;
    }
    PictureSize size{Little(bytes, 6, 2), Little(bytes, 8, 2)};
    std::optional<std::size_t> at = 13 + ColourTableBytes(bytes[10]);
    while (at && Fits(bytes, *at, 1)) {
        const std::uint8_t block = bytes[*at];
        if (block == 0x21) {
            at = SkipSubBlocks(bytes, *at + 2);
        } else if (block == 0x2C && Fits(bytes, *at, 10)) {
            size.width = std::max<std::int64_t>(size.width, Little(bytes, *at + 5, 2));
            size.height = std::max<std::int64_t>(size.height, Little(bytes, *at + 7, 2));
            at = SkipSubBlocks(bytes, *at + 10 + ColourTableBytes(bytes[*at + 9]) + 1);
        } else {
            break;
        }
    }
    return size;
}

bool IsFrameStart(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first frame header among the segments before the compressed data.
std::optional<PictureSize> JpegSize(Bytes bytes) {
    std::size_t at = 2;
    while (Fits(bytes, at, 4)) {
        if (bytes[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // fill bytes
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2; // markers without a length
            continue;
        }
        if (IsFrameStart(marker)) {
            return Fits(bytes, at, 9)
                       ? std::optional<PictureSize>({Big(bytes, at + 7, 2), Big(bytes, at + 5, 2)})
                       : std::nullopt;
        }
        if (marker == 0xDA || marker == 0xD9) {
            return std::nullopt;
        }
        at += 2 + Big(bytes, at + 2, 2);
    }
    return std::nullopt;
}

bool NeedsLongerHead(Bytes head) {
    return StartsWith(head, "GIF8") || StartsWith(head, "\xFF\xD8");
}

Bytes AsBytes(const char* data, std::size_t count) {
    return {reinterpret_cast<const std::uint8_t*>(data), count};
}

} // namespace

std::string PictureSizeProblem(std::int64_t width, std::int64_t height, PictureBounds bounds) {
    if (width <= 0 || height <= 0) {
        return "an empty picture";
    }
    if (width > bounds.maxSide || height > bounds.maxSide || width * height > bounds.maxPixels) {
        return "too large (" + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; at most " + std::to_string(bounds.maxSide) + " a side and " +
               std::to_string(bounds.maxPixels) + " in all)";
    }
    return {};
}

std::optional<PictureSize> ClaimedPictureSize(Bytes head) {
    if (StartsWith(head, "BM")) {
        return BmpSize(head);
    }
    if (StartsWith(head, "\x89PNG\r\n\x1A\n")) {
        return PngSize(head);
    }
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a")) {
        return GifSize(head);
    }
    if (StartsWith(head, "\xFF\xD8")) {
        return JpegSize(head);
    }
    return std::nullopt;
}

std::string ClaimedSizeProblem(std::string_view path) {
    FileReader file(path);
    std::array<char, kShortHeadBytes> start{};
    // A read stops short only at the file's end.
    std::size_t filled = file.Read(start);
    Bytes head = AsBytes(start.data(), filled);
    // Memory for the longer head is not cleared first: only the pages the
    // file fills are ever touched.
    std::unique_ptr<char[]> longer;
    if (filled == start.size() && NeedsLongerHead(head)) {
        longer = std::make_unique_for_overwrite<char[]>(kHeadBytes);
        std::copy(start.begin(), start.end(), longer.get());
        filled += file.Read(std::span(longer.get() + filled, kHeadBytes - filled));
        head = AsBytes(longer.get(), filled);
    }
    const std::optional<PictureSize> size = ClaimedPictureSize(head);
    // A size of nothing is the decoder's to explain.
    if (!size || size->width <= 0 || size->height <= 0) {
        return {};
    }
    return PictureSizeProblem(size->width, size->height);
}

} // namespace brindlecot
