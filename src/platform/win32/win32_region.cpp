#include "platform/win32/win32_region.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

namespace brindlecot::win32 {

HRGN RegionFromRectangles(std::span<const PixelRect> rectangles) {
    const std::size_t rectBytes = rectangles.size() * sizeof(RECT);
    if (rectangles.size() > (ULONG_MAX - sizeof(RGNDATAHEADER)) / sizeof(RECT)) {
        return nullptr;
    }
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rectangles.size());
    header.nRgnSize = static_cast<DWORD>(rectBytes);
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
    std::vector<std::byte> data(sizeof header + rectBytes);
    std::memcpy(data.data(), &header, sizeof header);
    if (!rects.empty()) {
        std::memcpy(data.data() + sizeof header, rects.data(), rectBytes);
    }
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace brindlecot::win32
