// Window shapes from pictures: the scan and the merge side by side with a
// plain copy of the same pixels, the least any scan must pay.

#include "skin/window_region.h"

#include "skin_pictures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace brindlecot {
namespace {

using bench::Checkerboard;
using bench::RealisticSkin;

enum class Look { Skin201x31, Skin800x600, Skin1920x1080, Checkerboard1920x1080 };

const Picture& PictureOf(Look look) {
    static const Picture pictures[] = {RealisticSkin(201, 31), RealisticSkin(800, 600),
                                       RealisticSkin(1920, 1080), Checkerboard(1920, 1080)};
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

} // namespace
} // namespace brindlecot
