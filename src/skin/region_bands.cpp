#include "skin/region_bands.h"

#include <algorithm>
#include <climits>

namespace brindlecot {
namespace {

// A band's piece of a row: columns [left, right).
struct Span {
    int left = 0;
    int right = 0;

    friend bool operator==(const Span&, const Span&) = default;
    friend auto operator<=>(const Span&, const Span&) = default;
};

std::vector<PixelRect> ClippedRectangles(std::span<const PixelRect> rectangles,
                                         const PixelRect& clip) {
    std::vector<PixelRect> clipped;
    clipped.reserve(rectangles.size());
    for (const PixelRect& r : rectangles) {
        const PixelRect c{std::max(r.left, clip.left), std::max(r.top, clip.top),
                          std::min(r.right, clip.right), std::min(r.bottom, clip.bottom)};
        if (c.left < c.right && c.top < c.bottom) {
            clipped.push_back(c);
        }
    }
    return clipped;
}

// The rectangles of a region, band by band; a band whose spans equal those
// of the band just above it, touching it, lengthens that band instead.
class BandList {
public:
    void Add(int top, int bottom, const std::vector<Span>& spans) {
        if (!rects_.empty() && bottom_ == top && spans == spans_) {
            for (std::size_t i = bandStart_; i < rects_.size(); ++i) {
                rects_[i].bottom = bottom;
            }
        } else {
            bandStart_ = rects_.size();
            for (const Span& span : spans) {
                rects_.push_back({span.left, top, span.right, bottom});
            }
            spans_ = spans;
        }
        bottom_ = bottom;
    }
    std::vector<PixelRect> Take() { return std::move(rects_); }

private:
    std::vector<PixelRect> rects_;
    std::size_t bandStart_ = 0;
    int bottom_ = 0;
    std::vector<Span> spans_;
};

// The spans crossing a band, sorted from the left, as disjoint spans with
// gaps between them.
void MergeSpans(const std::vector<Span>& active, std::vector<Span>& merged) {
    merged.clear();
    for (const Span& span : active) {
        if (!merged.empty() && span.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, span.right);
        } else {
            merged.push_back(span);
        }
    }
}

} // namespace

// Sweeps from the top: at each edge the rectangles that end leave the active
// spans and those that begin join them.
std::vector<PixelRect> BandedRectangles(std::span<const PixelRect> rectangles,
                                        const PixelRect& clip) {
    std::vector<PixelRect> byTop = ClippedRectangles(rectangles, clip);
    std::vector<PixelRect> byBottom = byTop;
    std::sort(byTop.begin(), byTop.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.top < b.top; });
    std::sort(byBottom.begin(), byBottom.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.bottom < b.bottom; });
    std::vector<Span> active;
    std::vector<Span> merged;
    BandList bands;
    std::size_t starting = 0;
    std::size_t ending = 0;
    int y = byTop.empty() ? 0 : byTop.front().top;
    while (ending < byBottom.size()) {
        for (; ending < byBottom.size() && byBottom[ending].bottom <= y; ++ending) {
            const Span gone{byBottom[ending].left, byBottom[ending].right};
            active.erase(std::lower_bound(active.begin(), active.end(), gone));
        }
        for (; starting < byTop.size() && byTop[starting].top == y; ++starting) {
            const Span span{byTop[starting].left, byTop[starting].right};
            active.insert(std::upper_bound(active.begin(), active.end(), span), span);
        }
        const int next = std::min(starting < byTop.size() ? byTop[starting].top : INT_MAX,
                                  ending < byBottom.size() ? byBottom[ending].bottom : INT_MAX);
        if (!active.empty()) {
            MergeSpans(active, merged);
            bands.Add(y, next, merged);
        }
        y = next;
    }
    return bands.Take();
}

} // namespace brindlecot
