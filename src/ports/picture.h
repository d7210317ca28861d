#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace brindlecot {

// Colours as skins and the command box use them: 0x00BBGGRR, that is
// red + green * 256 + blue * 65536.
using Colour = std::uint32_t;

inline constexpr Colour kKeyColour = 0xFF00FF; // magenta: cut out of window shapes

// Pixels as pictures hold them: 0x00RRGGBB, the layout of 32-bit device
// independent bitmaps and of QImage::Format_RGB32, so that a window's drawing
// can be read where it lies. The top byte is not part of the colour.
using Pixel = std::uint32_t;

inline constexpr Pixel kColourBits = 0x00FFFFFF;

constexpr Pixel PixelOf(Colour colour) {
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

constexpr Colour ColourOf(Pixel pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// Pixels that someone else owns: rows from the top, `stride` pixels apart.
struct PixelView {
    const Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    Colour ColourAt(int x, int y) const { return ColourOf(pixels[y * stride + x] & kColourBits); }
};

// A loaded picture: every pixel a full colour (no palette, no colour
// reduction, so magenta stays exact).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // width * height, row-major

    bool Empty() const { return width <= 0 || height <= 0; }
    PixelView View() const {
        if (pixels.size() < static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0)) {
            return {};
        }
        return {pixels.data(), width, height, width};
    }
};

// Windows and image holders share picture objects: which one a window shows
// tells the console whether it is collapsed.
using PictureRef = std::shared_ptr<const Picture>;

// A rectangle in pixels; right and bottom are exclusive.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace brindlecot
