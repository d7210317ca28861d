#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindlecot {

// How large a picture may be, in pixels.
struct PictureBounds {
    int maxSide;
    std::int64_t maxPixels;
};

// The largest picture a skin may name. A side of 16384 pixels spans two 8K
// screens side by side, and 2^25 pixels (128 MiB at four bytes a pixel)
// cover a whole 8K screen (7680 x 4320); anything larger would only cost
// memory. Loaders check a picture's size before they allocate for it.
inline constexpr PictureBounds kSkinPictureBounds{16384, std::int64_t{1} << 25};

// Why a picture of this size is refused, in words for the user; empty when
// it is accepted.
std::string PictureSizeProblem(std::int64_t width, std::int64_t height,
                               PictureBounds bounds = kSkinPictureBounds);

struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The size that the first bytes of a BMP, PNG, GIF or JPEG file claim (for
// a GIF, the largest of its screen and the frames within these bytes); none
// for any other file, or for a header cut short.
std::optional<PictureSize> ClaimedPictureSize(std::span<const std::uint8_t> head);

// Why the picture file at a UTF-8 path is refused for the size its header
// claims, read from its first bytes only, so that no decoder allocates for
// a header that lies; empty when the claim is accepted, and for files whose
// decoder must tell their size.
std::string ClaimedSizeProblem(std::string_view path);

} // namespace brindlecot
