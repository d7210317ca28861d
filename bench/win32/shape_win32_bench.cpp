// Shaping a real window under Windows, side by side:
//  - ours: the console's own path (scan the persistent image, merge the
//    runs, build one region, SetWindowRgn), timed whole and step by step,
//    with the ways the region could be built from the merged rectangles;
//  - per pixel: GetPixel for every pixel of a memory DC holding the same
//    picture, a region per vertical run united into its column, each column
//    into the result, then SetWindowRgn.
// Both must give the same region; the program fails if they do not.
//
//   shape_win32_bench [--repeat N]      (N rounds, 11 by default; medians shown)

#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_region.h"
#include "skin/window_region.h"
#include "skin/window_shape.h"
#include "skin_pictures.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brindlecot::bench {
namespace {

struct Options {
    int repeat = 11;
};

struct Case {
    const char* name;
    Picture picture;
};

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t{};
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

// Milliseconds one call takes.
double Time(const std::function<void()>& work) {
    const double start = Now();
    work();
    return (Now() - start) * 1000.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// ---- the per-pixel way -----------------------------------------------------

// A memory DC holding the picture in a bitmap compatible with the screen, as
// a drawing surface would hold it.
class MemoryPicture {
public:
    explicit MemoryPicture(const Picture& picture) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, picture.width, picture.height);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture.width;
        info.bmiHeader.biHeight = -picture.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc_, 0, 0, picture.width, picture.height, 0, 0, 0, picture.height,
                          picture.pixels.data(), &info, DIB_RGB_COLORS);
    }
    ~MemoryPicture() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The literal column-by-column scan with the system's calls: the same
// columns, rows and runs as BuildWindowRegion (GetPixel outside the bitmap
// never gives the key colour).
HRGN PerPixelRegion(HDC dc, int width, int height) {
    const auto isKey = [dc](int x, int y) { return GetPixel(dc, x, y) == kKeyColour; };
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    HRGN column = CreateRectRgn(0, 0, 0, 0);
    const int rowLimit = height + 1;
    for (int x = 0; x < width + 1; ++x) {
        bool columnEmpty = true;
        for (int y = 0; y < rowLimit; ++y) {
            if (isKey(x, y)) {
                continue;
            }
            const int start = y;
            while (!isKey(x, y + 1)) {
                if (++y == rowLimit) {
                    break;
                }
            }
            HRGN run = CreateRectRgn(x, start, x + 1, y + 1);
            CombineRgn(column, columnEmpty ? run : column, columnEmpty ? nullptr : run,
                       columnEmpty ? RGN_COPY : RGN_OR);
            DeleteObject(run);
            columnEmpty = false;
        }
        if (!columnEmpty) {
            CombineRgn(result, result, column, RGN_OR);
        }
    }
    DeleteObject(column);
    return result;
}

// ---- other ways to build a region from rectangles ---------------------------

// The whole list in one call to the system's builder.
HRGN RegionInOneCall(std::span<const PixelRect> rects) {
    std::vector<std::byte> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rects.size());
    header->nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    auto* out = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    RECT& bound = header->rcBound;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        out[i] = {rects[i].left, rects[i].top, rects[i].right, rects[i].bottom};
        bound = i == 0 ? out[i]
                       : RECT{std::min(bound.left, out[i].left), std::min(bound.top, out[i].top),
                              std::max(bound.right, out[i].right),
                              std::max(bound.bottom, out[i].bottom)};
    }
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

// A region per rectangle, united in balanced halves.
HRGN UniteHalves(std::span<const PixelRect> rects) {
    if (rects.size() <= 1) {
        return rects.empty()
                   ? CreateRectRgn(0, 0, 0, 0)
                   : CreateRectRgn(rects[0].left, rects[0].top, rects[0].right, rects[0].bottom);
    }
    const std::size_t half = rects.size() / 2;
    HRGN first = UniteHalves(rects.first(half));
    HRGN second = UniteHalves(rects.subspan(half));
    CombineRgn(first, first, second, RGN_OR);
    DeleteObject(second);
    return first;
}

// ---- the window --------------------------------------------------------------

struct Measured {
    std::size_t runs = 0;
    std::size_t merged = 0;
    std::vector<double> scan, merge, region, oneCall, halves, setRgn, ours, perPixel;
    bool same = true;
};

HRGN WindowRegion(HWND hwnd) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(hwnd, region);
    return region;
}

// Times a way of building a region, and checks that it holds what the
// reference region holds.
double TimeRegion(const std::function<HRGN()>& build, HRGN reference, bool& same) {
    HRGN region = nullptr;
    const double ms = Time([&] { region = build(); });
    same = same && region != nullptr && EqualRgn(region, reference);
    DeleteObject(region);
    return ms;
}

// Our way step by step, and the other ways to build its region.
void MeasureSteps(HWND window, const PixelView& image, Measured& m) {
    RegionRects runs;
    RegionRects merged;
    m.scan.push_back(Time(
        [&] { runs = BuildWindowRegion(0, 0, image.width, image.height, kKeyColour, image); }));
    m.merge.push_back(Time([&] { merged = MergeRectangles(runs); }));
    m.runs = runs.size();
    m.merged = merged.size();

    HRGN region = nullptr;
    m.region.push_back(Time([&] { region = win32::RegionFromRectangles(merged); }));
    m.oneCall.push_back(TimeRegion([&] { return RegionInOneCall(merged); }, region, m.same));
    m.halves.push_back(TimeRegion([&] { return UniteHalves(merged); }, region, m.same));
    m.setRgn.push_back(Time([&] {
        if (SetWindowRgn(window, region, TRUE) == 0) {
            DeleteObject(region);
        }
    }));
    PumpMessages();
}

// Both ways whole, on the same window; the region each leaves must be the
// same.
void MeasureRound(win32::Win32ConsoleWindow& view, const MemoryPicture& memory,
                  const Picture& picture, Measured& m) {
    m.ours.push_back(Time([&] { ShapeWindow(view); }));
    PumpMessages();
    HRGN ours = WindowRegion(view.Window());

    m.perPixel.push_back(Time([&] {
        HRGN region = PerPixelRegion(memory.Dc(), picture.width, picture.height);
        if (SetWindowRgn(view.Window(), region, TRUE) == 0) {
            DeleteObject(region);
        }
    }));
    PumpMessages();
    HRGN perPixel = WindowRegion(view.Window());
    m.same = m.same && EqualRgn(ours, perPixel);
    DeleteObject(ours);
    DeleteObject(perPixel);
}

// A window as large as the picture, at 96 pixels per inch (Wine's usual),
// where it shows the picture as it is.
Measured Measure(const Picture& source, int rounds) {
    win32::Win32ConsoleWindow view(GetModuleHandleW(nullptr), nullptr);
    view.Move({0, 0, source.width * kTwipsPerDesignPixel, source.height * kTwipsPerDesignPixel});
    view.SetPicture(std::make_shared<const Picture>(source));
    view.Show();
    PumpMessages();
    const MemoryPicture memory(source);

    Measured m;
    for (int round = 0; round < rounds; ++round) {
        MeasureRound(view, memory, source, m);
        MeasureSteps(view.Window(), view.PersistentImage(), m);
    }
    return m;
}

// ---- output -----------------------------------------------------------------

std::string Ms(const std::vector<double>& values) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", Median(values));
    return text;
}

void PrintTables(const std::vector<std::pair<const char*, Measured>>& results) {
    std::printf("\nWhole shaping of a window, median ms\n"
                "ours: ShapeWindow (scan, merge, region, SetWindowRgn); per pixel: GetPixel on a "
                "memory DC, CombineRgn per run, SetWindowRgn\n\n");
    std::printf(
        "| picture | runs | merged | ours | per pixel | per pixel / ours | same region |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---|\n");
    for (const auto& [name, m] : results) {
        std::printf("| %s | %zu | %zu | %s | %s | %.1fx | %s |\n", name, m.runs, m.merged,
                    Ms(m.ours).c_str(), Ms(m.perPixel).c_str(), Median(m.perPixel) / Median(m.ours),
                    m.same ? "yes" : "NO");
    }
    std::printf("\nOur steps, median ms, and other ways to build the region from the merged "
                "rectangles\n\n");
    std::printf("| picture | scan | merge | region (ours) | region in one ExtCreateRegion | "
                "region by CombineRgn halves | SetWindowRgn |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const auto& [name, m] : results) {
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", name, Ms(m.scan).c_str(),
                    Ms(m.merge).c_str(), Ms(m.region).c_str(), Ms(m.oneCall).c_str(),
                    Ms(m.halves).c_str(), Ms(m.setRgn).c_str());
    }
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) {
            options.repeat = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: shape_win32_bench [--repeat N]\n");
            return false;
        }
    }
    return true;
}

} // namespace
} // namespace brindlecot::bench

int main(int argc, char** argv) {
    using namespace brindlecot::bench;
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    const Case cases[] = {{"201 x 31", RealisticSkin(201, 31)},
                          {"800 x 600", RealisticSkin(800, 600)},
                          {"1920 x 1080", RealisticSkin(1920, 1080)},
                          {"300 x 40 at 300 %", AsShownAt(RealisticSkin(300, 40), 288)},
                          {"415 x 105 at 300 %", AsShownAt(RealisticSkin(415, 105), 288)}};
    std::vector<std::pair<const char*, Measured>> results;
    bool same = true;
    for (const Case& c : cases) {
        std::fprintf(stderr, "measuring %s (%d rounds)\n", c.name, options.repeat);
        results.emplace_back(c.name, Measure(c.picture, options.repeat));
        same = same && results.back().second.same;
    }
    PrintTables(results);
    return same ? 0 : 1;
}
