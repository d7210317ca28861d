// Window shapes from pictures: the scan and the merge side by side with a
// plain copy of the same pixels, the least any scan must pay; and skins as
// a window at 125 %, 150 % and 300 % shows them, scaled and scanned.

#include "skin/scaled_picture.h"
#include "skin/window_region.h"

#include "skin_pictures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace brindlecot {
namespace {

using bench::AsShownAt;
using bench::Checkerboard;
using bench::RealisticSkin;

enum class Look {
    Skin201x31,
    Skin800x600,
    Skin1920x1080,
    Checkerboard1920x1080,
    Console300x40At300,
    Editor415x105At300,
};

const Picture& PictureOf(Look look) {
    static const Picture pictures[] = {RealisticSkin(201, 31),
                                       RealisticSkin(800, 600),
                                       RealisticSkin(1920, 1080),
                                       Checkerboard(1920, 1080),
                                       AsShownAt(RealisticSkin(300, 40), 288),
                                       AsShownAt(RealisticSkin(415, 105), 288)};
    return pictures[static_cast<int>(look)];
}

RegionRects Scan(const Picture& picture) {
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

// Drawing a skin's picture into a window's image at a resolution: each
// pixel repeated at whole factors, kept pixels blended between them.
void DrawScaled(benchmark::State& state, int width, int height) {
    const Picture picture = RealisticSkin(width, height);
    const int dpi = static_cast<int>(state.range(0));
    const Picture target = AsShownAt(picture, dpi);
    std::vector<Pixel> image(target.pixels.size());
    for (auto _ : state) {
        DrawPicture(&picture, dpi, 0, {image.data(), target.width, target.height, target.width});
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}

// With --benchmark_repetitions, the fastest repetition is shown beside the
// median: other work on a shared machine slows some repetitions, and the
// fastest is the least disturbed.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

#define REGION_BENCHMARKS(look)                                                                    \
    BENCHMARK_CAPTURE(CopyPixels, look, Look::look)                                                \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->ComputeStatistics("fastest", Fastest);                                                   \
    BENCHMARK_CAPTURE(ScanPicture, look, Look::look)                                               \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->ComputeStatistics("fastest", Fastest);                                                   \
    BENCHMARK_CAPTURE(ScanAndMerge, look, Look::look)                                              \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->ComputeStatistics("fastest", Fastest)

REGION_BENCHMARKS(Skin201x31);
REGION_BENCHMARKS(Skin800x600);
REGION_BENCHMARKS(Skin1920x1080);
REGION_BENCHMARKS(Checkerboard1920x1080);
REGION_BENCHMARKS(Console300x40At300);
REGION_BENCHMARKS(Editor415x105At300);

BENCHMARK_CAPTURE(DrawScaled, Console300x40, 300, 40)
    ->Arg(120)
    ->Arg(144)
    ->Arg(288)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("fastest", Fastest);
BENCHMARK_CAPTURE(DrawScaled, Editor415x105, 415, 105)
    ->Arg(120)
    ->Arg(144)
    ->Arg(288)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("fastest", Fastest);

} // namespace
} // namespace brindlecot
