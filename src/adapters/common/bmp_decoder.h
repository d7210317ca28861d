#pragma once

#include "adapters/common/picture_size.h"
#include "ports/picture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace brindlecot {

// Decodes the plain BMP files skins are made of: uncompressed rows of 24 or
// 32 bits per pixel (the top byte of 32 unused), or 1, 4 or 8 bits through a
// colour table; bottom-up or top-down. Anything else, a damaged file and a
// picture beyond `bounds` give none, and the caller hands the file to the
// platform's own decoder, which explains what is wrong. Reading these
// directly spares loading a general image library at start-up.
std::optional<Picture> DecodePlainBmp(std::span<const std::uint8_t> bytes, PictureBounds bounds);

// The plain BMP file at a UTF-8 path, decoded as above within
// kSkinPictureBounds; none as above, and for a file that cannot be read or is
// too large to be a skin's picture or to fit in memory. Never throws.
PictureRef LoadPlainBmpFile(std::string_view path);

} // namespace brindlecot
