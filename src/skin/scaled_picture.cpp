#include "skin/scaled_picture.h"

#include "ports/skinned_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace brindlecot {
namespace {

constexpr Pixel kKeyPixel = PixelOf(kKeyColour);

int UsableDpi(int dpi) {
    return dpi > 0 ? dpi : kDesignDpi;
}

int EdgeOf(int designPixel, int dpi) {
    return static_cast<int>(PixelEdge(std::int64_t{designPixel} * kTwipsPerDesignPixel, dpi));
}

// For each screen pixel along one axis: the picture pixel whose span holds
// it (its edges as EdgeOf places them), and the picture pixels under it with
// the length each covers. Lengths count in 1/(96 * dpi) of a screen pixel, so
// that every overlap is a whole number.
struct Taps {
    std::vector<int> owner;
    std::vector<int> first;  // screen pixel i's taps are [first[i], first[i + 1])
    std::vector<int> source; // picture pixel of each tap
    std::vector<int> length; // how much of the screen pixel it covers
};

Taps TapsOf(int designLength, int screenLength, int dpi) {
    Taps taps;
    taps.owner.reserve(static_cast<std::size_t>(screenLength));
    taps.first.reserve(static_cast<std::size_t>(screenLength) + 1);
    int owner = 0;
    for (int i = 0; i < screenLength; ++i) {
        while (owner + 1 < designLength && EdgeOf(owner + 1, dpi) <= i) {
            ++owner;
        }
        taps.owner.push_back(owner);
        taps.first.push_back(static_cast<int>(taps.source.size()));
        // Screen pixel i spans [96 i, 96 i + 96), picture pixel k [dpi k, dpi k + dpi).
        const std::int64_t start = std::int64_t{i} * kDesignDpi;
        const std::int64_t end = start + kDesignDpi;
        const int last =
            static_cast<int>(std::min<std::int64_t>((end - 1) / dpi, designLength - 1));
        for (int k = static_cast<int>(start / dpi); k <= last; ++k) {
            const std::int64_t from = std::max(start, std::int64_t{k} * dpi);
            const std::int64_t to = std::min(end, std::int64_t{k + 1} * dpi);
            taps.source.push_back(k);
            taps.length.push_back(static_cast<int>(to - from));
        }
    }
    taps.first.push_back(static_cast<int>(taps.source.size()));
    return taps;
}

bool IsKey(Pixel pixel) {
    return (pixel & kColourBits) == kKeyPixel;
}

// The area-weighted average of the kept picture pixels under screen pixel
// (x, y); the owner's own colour should the average come out as the key.
Pixel Blended(const PixelView& picture, const Taps& across, const Taps& down, int x, int y,
              Pixel owner) {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    std::uint64_t total = 0;
    for (int row = down.first[y]; row < down.first[y + 1]; ++row) {
        const Pixel* line = picture.pixels + down.source[row] * picture.stride;
        for (int column = across.first[x]; column < across.first[x + 1]; ++column) {
            const Pixel pixel = line[across.source[column]];
            if (IsKey(pixel)) {
                continue;
            }
            const auto weight =
                static_cast<std::uint64_t>(down.length[row]) * across.length[column];
            red += weight * ((pixel >> 16) & 0xFF);
            green += weight * ((pixel >> 8) & 0xFF);
            blue += weight * (pixel & 0xFF);
            total += weight;
        }
    }
    // The owner is kept and always lies under the pixel, so total > 0.
    const auto mean = [total](std::uint64_t sum) { return (sum + total / 2) / total; };
    const auto blended = static_cast<Pixel>(mean(red) << 16 | mean(green) << 8 | mean(blue));
    return blended == kKeyPixel ? owner & kColourBits : blended;
}

// One screen row from picture row `y`'s taps. A row that takes a single
// picture row and the same one as the row above is the same row again.
void DrawRow(const PixelView& picture, const Taps& across, const Taps& down, int y, Pixel topByte,
             Pixel* out, int width) {
    const Pixel* ownerLine = picture.pixels + down.owner[y] * picture.stride;
    for (int x = 0; x < width; ++x) {
        const Pixel owner = ownerLine[across.owner[x]];
        const bool single =
            across.first[x + 1] - across.first[x] == 1 && down.first[y + 1] - down.first[y] == 1;
        Pixel colour = kKeyPixel;
        if (!IsKey(owner)) {
            colour = single ? owner & kColourBits : Blended(picture, across, down, x, y, owner);
        }
        out[x] = colour | topByte;
    }
}

bool SameAsRowAbove(const Taps& down, int y) {
    return y > 0 && down.first[y + 1] - down.first[y] == 1 &&
           down.first[y] - down.first[y - 1] == 1 &&
           down.source[down.first[y]] == down.source[down.first[y - 1]];
}

} // namespace

int ScaledLength(int designPixels, int dpi) {
    return designPixels > 0 ? EdgeOf(designPixels, UsableDpi(dpi)) : 0;
}

void DrawPicture(const Picture* picture, int dpi, Pixel background, const PixelCanvas& canvas) {
    for (int y = 0; y < canvas.height; ++y) {
        std::fill_n(canvas.pixels + y * canvas.stride, canvas.width, background);
    }
    const PixelView source = picture != nullptr ? picture->View() : PixelView{};
    if (source.Empty()) {
        return;
    }
    dpi = UsableDpi(dpi);
    const int width = std::min(canvas.width, ScaledLength(source.width, dpi));
    const int height = std::min(canvas.height, ScaledLength(source.height, dpi));
    if (width <= 0 || height <= 0) {
        return;
    }
    const Taps across = TapsOf(source.width, width, dpi);
    const Taps down = TapsOf(source.height, height, dpi);
    const Pixel topByte = background & ~kColourBits;
    for (int y = 0; y < height; ++y) {
        Pixel* row = canvas.pixels + y * canvas.stride;
        if (SameAsRowAbove(down, y)) {
            std::memcpy(row, row - canvas.stride, static_cast<std::size_t>(width) * sizeof(Pixel));
        } else {
            DrawRow(source, across, down, y, topByte, row, width);
        }
    }
}

} // namespace brindlecot
