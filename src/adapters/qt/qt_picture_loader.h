#pragma once

#include "ports/picture_loader.h"

#include <string_view>

namespace brindlecot::qt {

// Pictures through QImageReader: the first frame of a BMP, GIF, PNG, JPEG or
// ICO file (or any other format Qt reads), converted to 32-bit RGB without
// a palette or dithering, so every colour stays exact.
class QtPictureLoader final : public PictureLoader {
public:
    // Raises Qt's limit on a decoded picture's memory, for the whole
    // program, to what the largest picture accepted takes.
    QtPictureLoader();

    LoadedPicture Load(std::string_view path) override;
};

} // namespace brindlecot::qt
