#pragma once

#include <cstdint>
#include <vector>

namespace brindlecot {

// Colours are 0x00BBGGRR: red + green * 256 + blue * 65536.
using Colour = std::uint32_t;

inline constexpr Colour kKeyColour = 0xFF00FF; // magenta: cut out of window shapes

// A picture as the core reads it: rows from the top, each row's pixels from
// the left, every pixel a full colour (no palette, no colour reduction).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels; // width * height entries, row-major

    bool Empty() const { return width <= 0 || height <= 0; }
    Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A rectangle in pixels; right and bottom are exclusive.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace brindlecot
