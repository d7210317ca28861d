#pragma once

#include "ports/picture.h"
#include "ports/skinned_window.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace brindlecot::test {

// A window's persistent image drawn as a real window draws it: the picture
// at the top-left corner over the background colour, as large as the window
// at `twipsPerPixel`, rounded as pixel sizes are. `image` holds the pixels.
inline PixelView DrawPersistentImage(const PictureRef& picture, const TwipsRect& bounds,
                                     double twipsPerPixel, Colour background,
                                     std::vector<Pixel>& image) {
    const int width = std::max(0, static_cast<int>(std::nearbyint(bounds.width / twipsPerPixel)));
    const int height = std::max(0, static_cast<int>(std::nearbyint(bounds.height / twipsPerPixel)));
    image.assign(static_cast<std::size_t>(width) * height, PixelOf(background));
    const PixelView drawn = picture ? picture->View() : PixelView{};
    for (int y = 0; y < std::min(height, drawn.height); ++y) {
        for (int x = 0; x < std::min(width, drawn.width); ++x) {
            image[static_cast<std::size_t>(y) * width + x] = PixelOf(drawn.ColourAt(x, y));
        }
    }
    return {image.data(), width, height, width};
}

} // namespace brindlecot::test
