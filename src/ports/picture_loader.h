#pragma once

#include "ports/picture.h"

#include <string>
#include <string_view>

namespace brindlecot {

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
