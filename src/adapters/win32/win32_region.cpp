#include "adapters/win32/win32_region.h"

#include "skin/window_region.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace brindlecot::win32 {
namespace {

// The most rectangles one call to the system's builder takes. Measured under
// Wine, lists of 8 to 32 are built fastest per rectangle; far longer ones
// cost seconds.
constexpr std::size_t kPieceSize = 16;

// One call to the system's builder.
HRGN RegionFromPiece(std::span<const PixelRect> rectangles) {
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rectangles.size());
    header.nRgnSize = static_cast<DWORD>(rectangles.size() * sizeof(RECT));
    header.rcBound = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};

    std::vector<RECT> rects;
    rects.reserve(rectangles.size());
    for (const PixelRect& r : rectangles) {
        rects.push_back({r.left, r.top, r.right, r.bottom});
        header.rcBound.left = std::min<LONG>(header.rcBound.left, r.left);
        header.rcBound.top = std::min<LONG>(header.rcBound.top, r.top);
        header.rcBound.right = std::max<LONG>(header.rcBound.right, r.right);
        header.rcBound.bottom = std::max<LONG>(header.rcBound.bottom, r.bottom);
    }
    if (rects.empty()) {
        header.rcBound = {};
    }

    // RGNDATA is a header followed by the rectangles in one block.
    std::vector<std::byte> data(sizeof header + header.nRgnSize);
    std::memcpy(data.data(), &header, sizeof header);
    if (!rects.empty()) {
        std::memcpy(data.data() + sizeof header, rects.data(), header.nRgnSize);
    }
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

// Neighbouring rectangles of a list lie near each other, so its halves are
// regions of similar size that overlap little.
HRGN UniteHalves(std::span<const PixelRect> rectangles) {
    if (rectangles.size() <= kPieceSize) {
        return RegionFromPiece(rectangles);
    }
    const std::size_t half = rectangles.size() / 2;
    HRGN first = UniteHalves(rectangles.first(half));
    if (first == nullptr) {
        return nullptr;
    }
    HRGN second = UniteHalves(rectangles.subspan(half));
    const bool united = second != nullptr && CombineRgn(first, first, second, RGN_OR) != ERROR;
    if (second != nullptr) {
        DeleteObject(second);
    }
    if (!united) {
        DeleteObject(first);
        return nullptr;
    }
    return first;
}

// The rectangles the system holds the region as: bands of rows, each band's
// rectangles from the left.
RegionRects RegionRectangles(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) {
        return {};
    }
    std::vector<std::byte> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (GetRegionData(region, size, header) != size) {
        return {};
    }
    RegionRects rects(header->rdh.nCount); // every one is set below
    const std::byte* first = data.data() + header->rdh.dwSize;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        RECT r{};
        std::memcpy(&r, first + i * sizeof r, sizeof r);
        rects[i] = {r.left, r.top, r.right, r.bottom};
    }
    return rects;
}

std::size_t RectangleCount(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    return size > sizeof(RGNDATAHEADER) ? (size - sizeof(RGNDATAHEADER)) / sizeof(RECT) : 0;
}

// Every rectangle stretched to whole strips of `rows` rows counted from
// `top`: each strip then holds the union of its rows' runs, and nothing that
// was in goes out. Rectangles of one strip merge into few.
RegionRects StretchedToStrips(RegionRects rects, std::int32_t top, std::int64_t rows) {
    for (PixelRect& r : rects) {
        const std::int64_t first = (std::int64_t{r.top} - top) / rows;
        const std::int64_t end = (std::int64_t{r.bottom} - top + rows - 1) / rows;
        r.top = static_cast<std::int32_t>(top + first * rows);
        r.bottom = static_cast<std::int32_t>(std::min<std::int64_t>(top + end * rows, INT_MAX));
    }
    return MergeRectangles(std::move(rects));
}

// The exact region if the system can show it, else the closest one it can:
// strips of 2, 4, 8... rows, each covering what any of its rows covers. That
// keeps every pixel of the outline and adds only pixels near its cut-outs,
// where merging columns or simplifying the outline's shape could add far
// from them; the strips grow only as far as the count demands. Null (no
// shape: the whole window) when even one strip has too many.
HRGN WithinShapeLimit(HRGN exact) {
    if (RectangleCount(exact) <= kMostShapeRectangles) {
        return exact;
    }
    const RegionRects bands = RegionRectangles(exact);
    DeleteObject(exact);
    if (bands.empty()) {
        return nullptr;
    }
    const std::int32_t top = bands.front().top;
    const std::int64_t height = std::int64_t{bands.back().bottom} - top;
    for (std::int64_t rows = 2; rows / 2 < height; rows *= 2) {
        HRGN coarse = RegionFromRectangles(StretchedToStrips(bands, top, rows));
        if (coarse == nullptr || RectangleCount(coarse) <= kMostShapeRectangles) {
            return coarse;
        }
        DeleteObject(coarse);
    }
    return nullptr;
}

} // namespace

HRGN RegionFromRectangles(std::span<const PixelRect> rectangles) {
    return UniteHalves(rectangles);
}

// A region the system refuses to build leaves the window as it was. Without
// a region the window keeps its whole rectangle, which beats a region the
// system cannot show.
void SetWindowShape(HWND window, std::span<const PixelRect> outline) {
    HRGN exact = RegionFromRectangles(outline);
    if (exact == nullptr) {
        return;
    }
    HRGN region = WithinShapeLimit(exact);
    if (SetWindowRgn(window, region, TRUE) == 0 && region != nullptr) {
        DeleteObject(region);
    }
}

} // namespace brindlecot::win32
