// Shaping a Qt window from its persistent image: the core's rectangles made
// into one banded region and set as the mask, side by side with the usual Qt
// way (a mask image from the key colour, a bitmap, a region from the bitmap)
// and with a plain copy of the same pixels, the least any scan must pay.

#include "adapters/qt/qt_skinned_window.h"
#include "skin/window_region.h"

#include "skin_pictures.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace brindlecot {
namespace {

using bench::RealisticSkin;

enum class Look { Skin201x31, Skin1920x1080 };

// Benchmarks need no display.
QApplication& Application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "shape_qt_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// A hidden window of the picture's size showing it.
std::unique_ptr<qt::QtSkinnedWindow> WindowShowing(Look look) {
    static const PictureRef pictures[] = {std::make_shared<Picture>(RealisticSkin(201, 31)),
                                          std::make_shared<Picture>(RealisticSkin(1920, 1080))};
    Application();
    const PictureRef& picture = pictures[static_cast<int>(look)];
    auto window = std::make_unique<qt::QtSkinnedWindow>(Qt::Tool | Qt::FramelessWindowHint);
    const ScreenUnits& units = window->Units();
    window->Place({0, 0, units.ToTwipsX(picture->width), units.ToTwipsY(picture->height)});
    window->SetPicture(picture);
    return window;
}

RegionRects Outline(const PixelView& image) {
    return MergeRectangles(BuildWindowRegion(0, 0, image.width, image.height, kKeyColour, image));
}

QImage ImageOver(const PixelView& image) {
    return {reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
            static_cast<qsizetype>(image.stride * sizeof(Pixel)), QImage::Format_RGB32};
}

// The usual Qt way to a window's shape: the bitmap's set pixels are those
// not of the key colour.
QRegion RegionThroughBitmap(const PixelView& image) {
    const QImage mask = ImageOver(image).createMaskFromColor(0xFFFF00FF, Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask));
}

void CopyPixels(benchmark::State& state, Look look) {
    const auto window = WindowShowing(look);
    const PixelView image = window->PersistentImage();
    std::vector<Pixel> copy(static_cast<std::size_t>(image.width) * image.height);
    for (auto _ : state) {
        for (int y = 0; y < image.height; ++y) {
            std::copy_n(image.pixels + y * image.stride, image.width,
                        copy.data() + y * image.width);
        }
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// The setting of each mask is timed with it: a mask equal to the last one is
// not set again.
void CoreRectanglesAndMask(benchmark::State& state, Look look) {
    const auto window = WindowShowing(look);
    for (auto _ : state) {
        window->SetShape(Outline(window->PersistentImage()));
        window->clearMask();
    }
    window->SetShape(Outline(window->PersistentImage()));
    state.counters["rects"] = static_cast<double>(window->mask().rectCount());
}

void RegionFromCoreRectangles(benchmark::State& state, Look look) {
    const auto window = WindowShowing(look);
    const RegionRects outline = Outline(window->PersistentImage());
    const QRect clip(0, 0, window->width(), window->height());
    for (auto _ : state) {
        benchmark::DoNotOptimize(qt::RegionFromRectangles(outline, clip));
    }
    state.counters["core rects"] = static_cast<double>(outline.size());
}

// Qt's own union, one rectangle at a time: what one call replaces.
void UniteCoreRectangles(benchmark::State& state, Look look) {
    const auto window = WindowShowing(look);
    const RegionRects outline = Outline(window->PersistentImage());
    for (auto _ : state) {
        QRegion region;
        for (const PixelRect& r : outline) {
            region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }
        benchmark::DoNotOptimize(region);
    }
}

void BitmapAndMask(benchmark::State& state, Look look) {
    const auto window = WindowShowing(look);
    const PixelView image = window->PersistentImage();
    const QRegion ours = qt::RegionFromRectangles(Outline(image), window->rect());
    if (!(RegionThroughBitmap(image) ^ ours).isEmpty()) {
        state.SkipWithError("the two ways disagree");
        return;
    }
    for (auto _ : state) {
        window->setMask(RegionThroughBitmap(image));
        window->clearMask();
    }
    state.counters["rects"] = static_cast<double>(RegionThroughBitmap(image).rectCount());
}

#define SHAPE_QT_BENCHMARKS(look)                                                                  \
    BENCHMARK_CAPTURE(CopyPixels, look, Look::look)->Unit(benchmark::kMicrosecond);                \
    BENCHMARK_CAPTURE(CoreRectanglesAndMask, look, Look::look)->Unit(benchmark::kMicrosecond);     \
    BENCHMARK_CAPTURE(RegionFromCoreRectangles, look, Look::look)->Unit(benchmark::kMicrosecond);  \
    BENCHMARK_CAPTURE(UniteCoreRectangles, look, Look::look)->Unit(benchmark::kMicrosecond);       \
    BENCHMARK_CAPTURE(BitmapAndMask, look, Look::look)->Unit(benchmark::kMicrosecond)

SHAPE_QT_BENCHMARKS(Skin201x31);
SHAPE_QT_BENCHMARKS(Skin1920x1080);

} // namespace
} // namespace brindlecot
