#include "platform/win32/win32_region.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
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

} // namespace

HRGN RegionFromRectangles(std::span<const PixelRect> rectangles) {
    return UniteHalves(rectangles);
}

void SetWindowShape(HWND window, std::span<const PixelRect> outline) {
    HRGN region = RegionFromRectangles(outline);
    if (region != nullptr && SetWindowRgn(window, region, TRUE) == 0) {
        DeleteObject(region);
    }
}

} // namespace brindlecot::win32
