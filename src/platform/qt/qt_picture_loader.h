#pragma once

#include "platform/picture_loader.h"

#include <string_view>

namespace brindlecot::qt {

// Pictures through QImageReader: the first frame of a BMP, GIF, PNG, JPEG or
// ICO file (or any other format Qt reads), converted to 32-bit RGB without
// a palette or dithering, so every colour stays exact.
class QtPictureLoader final : public PictureLoader {
public:
    // Longest side accepted, in pixels: larger pictures would take
    // gigabytes and no skin needs them. The size is checked before decoding.
    static constexpr int kMaxSide = 16384;

    // Raises Qt's limit on a decoded picture's memory, for the whole
    // program, to what a picture of kMaxSide x kMaxSide takes.
    QtPictureLoader();

    LoadedPicture Load(std::string_view path) override;
};

} // namespace brindlecot::qt
