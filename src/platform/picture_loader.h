#pragma once

#include "platform/picture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brindlecot {

// Longest side accepted, in pixels: larger pictures would take gigabytes and
// no skin needs them. Loaders check the size before decoding.
inline constexpr int kMaxPictureSide = 16384;

// Why a picture of this size is refused, in words for the user; empty when
// it is accepted.
std::string PictureSizeProblem(std::int64_t width, std::int64_t height);

struct LoadedPicture {
    PictureRef picture; // empty when the file could not be loaded
    std::string error;  // why not, in words for the user
};

// Loads BMP, GIF, PNG, JPEG and ICO files as full-colour pixels.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;

    virtual LoadedPicture Load(std::string_view path) = 0;
};

} // namespace brindlecot
