#pragma once

#include "ports/picture.h"
#include "ports/skinned_window.h"
#include "skin/scaled_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace brindlecot::test {

// A window's persistent image drawn as a real window draws it: the picture
// scaled to `pixelsPerInch` at the top-left corner over the background
// colour, as large as the window at that resolution. `image` holds the
// pixels.
inline PixelView DrawPersistentImage(const PictureRef& picture, const TwipsRect& bounds,
                                     int pixelsPerInch, Colour background,
                                     std::vector<Pixel>& image) {
    const auto pixels = [pixelsPerInch](int twips) {
        return static_cast<int>(std::max<std::int64_t>(PixelEdge(twips, pixelsPerInch), 0));
    };
    const int width = pixels(bounds.width);
    const int height = pixels(bounds.height);
    image.resize(static_cast<std::size_t>(width) * height);
    DrawPicture(picture.get(), pixelsPerInch, PixelOf(background),
                {image.data(), width, height, width});
    return {image.data(), width, height, width};
}

} // namespace brindlecot::test
