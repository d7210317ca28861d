// Window shapes from pictures: the scan and the merge side by side with a
// plain copy of the same pixels, the least any scan must pay.

#include "skin/window_region.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace brindlecot {
namespace {

enum class Look { Skin201x31, Skin800x600, Skin1920x1080, Checkerboard1920x1080 };

void CutOut(Picture& picture, int left, int top, int width, int height) {
    for (int y = std::max(top, 0); y < std::min(top + height, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, picture.width); ++x) {
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = PixelOf(kKeyColour);
        }
    }
}

bool OutsideRoundedCorner(int x, int y, int width, int height, int radius) {
    const int cx = std::clamp(x, radius, width - 1 - radius);
    const int cy = std::clamp(y, radius, height - 1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius;
}

bool InsideHole(int x, int y, int width, int height) {
    const double dx = (x - width * 0.75) / (width * 0.08);
    const double dy = (y - height * 0.4) / (height * 0.15);
    return dx * dx + dy * dy < 1.0;
}

// A line of letter-like cut-outs: each glyph a few random strokes.
void CutOutText(Picture& picture, std::mt19937& random) {
    const int glyphHeight = std::max(5, picture.height / 20);
    const int glyphWidth = glyphHeight * 2 / 3;
    const int baseline = picture.height * 3 / 4;
    std::uniform_int_distribution<int> strokes(2, 4);
    std::uniform_int_distribution<int> place(0, glyphHeight - 2);
    for (int left = picture.width / 10; left + glyphWidth < picture.width * 6 / 10;
         left += glyphWidth + 2) {
        for (int stroke = strokes(random); stroke > 0; --stroke) {
            const int along = place(random);
            if (stroke % 2 == 0) {
                CutOut(picture, left, baseline - glyphHeight + along, glyphWidth, 2);
            } else {
                CutOut(picture, left + along * glyphWidth / glyphHeight, baseline - glyphHeight, 2,
                       glyphHeight);
            }
        }
    }
}

// Rounded corners, a hole and a line of cut-out text over a gradient.
Picture RealisticSkin(int width, int height) {
    Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
    const int radius = std::max(3, std::min(width, height) / 10);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool cut = OutsideRoundedCorner(x, y, width, height, radius) ||
                             InsideHole(x, y, width, height);
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                cut ? PixelOf(kKeyColour) : 0x203040 + (x & 0xFFu) + ((y & 0xFFu) << 8);
        }
    }
    std::mt19937 random(2026);
    CutOutText(picture, random);
    return picture;
}

Picture Checkerboard(int width, int height) {
    Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                (x + y) % 2 == 0 ? PixelOf(kKeyColour) : 0x808080;
        }
    }
    return picture;
}

const Picture& PictureOf(Look look) {
    static const Picture pictures[] = {RealisticSkin(201, 31), RealisticSkin(800, 600),
                                       RealisticSkin(1920, 1080), Checkerboard(1920, 1080)};
    return pictures[static_cast<int>(look)];
}

std::vector<PixelRect> Scan(const Picture& picture) {
    return BuildWindowRegion(0, 0, picture.width, picture.height, kKeyColour, picture.View());
}

void CopyPixels(benchmark::State& state, Look look) {
    const Picture& picture = PictureOf(look);
    std::vector<Pixel> copy(picture.pixels.size());
    for (auto _ : state) {
        std::copy(picture.pixels.begin(), picture.pixels.end(), copy.begin());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void ScanPicture(benchmark::State& state, Look look) {
    const Picture& picture = PictureOf(look);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto rects = Scan(picture);
        count = rects.size();
        benchmark::DoNotOptimize(rects.data());
    }
    state.counters["rects"] = static_cast<double>(count);
}

void ScanAndMerge(benchmark::State& state, Look look) {
    const Picture& picture = PictureOf(look);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto rects = MergeRectangles(Scan(picture));
        count = rects.size();
        benchmark::DoNotOptimize(rects.data());
    }
    state.counters["rects"] = static_cast<double>(count);
}

#define REGION_BENCHMARKS(look)                                                                    \
    BENCHMARK_CAPTURE(CopyPixels, look, Look::look)->Unit(benchmark::kMicrosecond);                \
    BENCHMARK_CAPTURE(ScanPicture, look, Look::look)->Unit(benchmark::kMicrosecond);               \
    BENCHMARK_CAPTURE(ScanAndMerge, look, Look::look)->Unit(benchmark::kMicrosecond)

REGION_BENCHMARKS(Skin201x31);
REGION_BENCHMARKS(Skin800x600);
REGION_BENCHMARKS(Skin1920x1080);
REGION_BENCHMARKS(Checkerboard1920x1080);

} // namespace
} // namespace brindlecot
