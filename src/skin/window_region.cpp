#include "skin/window_region.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

namespace brindlecot {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The columns and rows one scan covers, in 64 bits so that no limit overflows.
struct ScanRange {
    std::int64_t columnBegin = 0;
    std::int64_t columnEnd = 0; // exclusive
    std::int64_t top = 0;
    std::int64_t rowLimit = 0; // runs start above it and may end on it
};

ScanRange MakeScanRange(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
    ScanRange range;
    range.columnBegin = left;
    // x + 1 must fit in a rectangle's right edge.
    range.columnEnd = std::min(
        {std::int64_t{right} - left + 1, kInt32Max, range.columnBegin + kMaxRegionColumns});
    range.top = top;
    // A run may end on the row limit, and its bottom edge is one past that.
    range.rowLimit = std::min(std::int64_t{bottom} - top + 1, kInt32Max - 1);
    return range;
}

// The picture's pixels and the value a key pixel has once its top byte is
// cleared. A key colour with bits above its 24 colour bits keeps them, so it
// matches no pixel.
struct PixelGrid {
    const Pixel* pixels = nullptr;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::ptrdiff_t stride = 0;
    Pixel key = 0;
};

PixelGrid MakeGrid(const PixelView& picture, Colour keyColour) {
    const Pixel key = PixelOf(keyColour) | (keyColour & ~kColourBits);
    if (picture.Empty()) {
        return {nullptr, 0, 0, 0, key};
    }
    return {picture.pixels, picture.width, picture.height, picture.stride, key};
}

PixelRect ColumnRect(std::int64_t x, std::int64_t top, std::int64_t bottom) {
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(top),
            static_cast<std::int32_t>(x + 1), static_cast<std::int32_t>(bottom)};
}

// Swaps rows and columns of a 64 x 64 bit block: bit j of a[i] trades places
// with bit i of a[j].
void Transpose64(std::uint64_t* a) {
    std::uint64_t mask = 0x00000000FFFFFFFFu;
    for (int half = 32; half != 0; half >>= 1, mask ^= mask << half) {
        for (int k = 0; k < 64; k = ((k | half) + 1) & ~half) {
            const std::uint64_t swap = ((a[k] >> half) ^ a[k | half]) & mask;
            a[k] ^= swap << half;
            a[k | half] ^= swap;
        }
    }
}

// Multiplying eight 0-or-1 bytes by this gathers them into the top byte as
// bits 0 to 7, in memory order; the bytes' positions never overlap, so no
// carries mix them.
constexpr std::uint64_t kGatherBytes =
    std::endian::native == std::endian::little ? 0x0102040810204080u : 0x8040201008040201u;

// Most of a skin is solid, and a block of all clear or all set bits is its
// own transpose.
void TransposeUnlessUniform(std::uint64_t* a) {
    std::uint64_t any = 0;
    std::uint64_t all = ~std::uint64_t{0};
    for (std::size_t k = 0; k < 64; ++k) {
        any |= a[k];
        all &= a[k];
    }
    if (any != 0 && all != ~std::uint64_t{0}) {
        Transpose64(a);
    }
}

// Bit k of the result: whether pixel k (of at most 64) is the key.
std::uint64_t KeyBits(const Pixel* pixels, std::size_t count, Pixel key) {
    std::uint8_t isKey[64] = {};
    if (count == 64) {
        // A fixed count lets the compiler compare many pixels at once.
        for (std::size_t k = 0; k < 64; ++k) {
            isKey[k] = (pixels[k] & kColourBits) == key ? 1 : 0;
        }
    } else {
        for (std::size_t k = 0; k < count; ++k) {
            isKey[k] = (pixels[k] & kColourBits) == key ? 1 : 0;
        }
    }
    std::uint64_t bits = 0;
    for (std::size_t group = 0; group < 8; ++group) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, isKey + group * 8, sizeof bytes);
        bits |= ((bytes * kGatherBytes) >> 56) << (group * 8);
    }
    return bits;
}

// The picture's own columns as bit strings, a set bit for a key pixel, 64
// rows to a word; bits past the last row are set. The buffer is row-major, so
// it is read row by row, 64 rows at a time, and each 64 x 64 block of bits is
// transposed: reading a column top to bottom would touch a new cache line for
// every pixel.
class KeyColumns {
public:
    KeyColumns(const PixelGrid& grid, std::int64_t firstColumn, std::int64_t endColumn,
               std::int64_t firstRow, std::int64_t endRow)
        : columns_(static_cast<std::size_t>(std::max<std::int64_t>(endColumn - firstColumn, 0))),
          words_(columns_ == 0 ? 0
                               : static_cast<std::size_t>(
                                     (std::max<std::int64_t>(endRow - firstRow, 0) + 63) / 64)),
          bits_(columns_ * words_) {
        // One 64 x 64 square of bits for each 64 columns, row by row.
        std::vector<std::uint64_t> squares((columns_ + 63) / 64 * 64);
        for (std::size_t word = 0; word < words_; ++word) {
            for (std::size_t r = 0; r < 64; ++r) {
                const auto row = firstRow + static_cast<std::int64_t>(word * 64 + r);
                ReadRow(squares, r, row < endRow ? RowStart(grid, row, firstColumn) : nullptr,
                        grid.key);
            }
            StoreSquares(squares, word);
        }
    }

    std::size_t Columns() const { return columns_; }
    std::size_t Words() const { return words_; }
    const std::uint64_t* Column(std::size_t i) const { return bits_.data() + i * words_; }

private:
    static const Pixel* RowStart(const PixelGrid& grid, std::int64_t row, std::int64_t column) {
        return grid.pixels + static_cast<std::ptrdiff_t>(row) * grid.stride +
               static_cast<std::ptrdiff_t>(column);
    }

    // Row r of every square; a row past those read is all set, so that every
    // run ends before it.
    void ReadRow(std::vector<std::uint64_t>& squares, std::size_t r, const Pixel* pixels,
                 Pixel key) const {
        for (std::size_t first = 0; first < columns_; first += 64) {
            squares[first + r] =
                pixels != nullptr
                    ? KeyBits(pixels + first, std::min<std::size_t>(64, columns_ - first), key)
                    : ~std::uint64_t{0};
        }
    }

    void StoreSquares(std::vector<std::uint64_t>& squares, std::size_t word) {
        for (std::size_t first = 0; first < columns_; first += 64) {
            TransposeUnlessUniform(squares.data() + first);
            for (std::size_t k = 0; k < 64 && first + k < columns_; ++k) {
                bits_[(first + k) * words_ + word] = squares[first + k];
            }
        }
    }

    std::size_t columns_;
    std::size_t words_;
    std::vector<std::uint64_t> bits_;
};

bool BitAt(const std::uint64_t* words, std::int64_t i) {
    return ((words[i / 64] >> (i % 64)) & 1u) != 0;
}

// The number of set bits. std::popcount is a library call on a baseline
// x86-64 build, and the scan counts bits in every word it reads.
std::size_t CountBits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::size_t>((bits * 0x0101010101010101u) >> 56);
}

// Where a row sits in the 64 bits that hold a rectangle's {left, top} or
// {right, bottom} as they lie in memory.
constexpr int kRowShift = std::endian::native == std::endian::little ? 32 : 0;
static_assert(sizeof(PixelRect) == 2 * sizeof(std::uint64_t));

std::uint64_t PackEdges(std::int32_t column, std::int32_t row) {
    const std::uint64_t c = static_cast<std::uint32_t>(column);
    const std::uint64_t r = static_cast<std::uint32_t>(row);
    return (r << kRowShift) | (c << (32 - kRowShift));
}

// Writes a rectangle for each start paired with the end after it, both in one
// word, and returns the end of what it wrote. This loop writes every
// rectangle of a busy picture, so it builds each as two 64-bit halves, each a
// shift and an add from a bit's position.
PixelRect* WritePairedRuns(PixelRect* out, std::int32_t x, std::int32_t base, std::uint64_t starts,
                           std::uint64_t ends) {
    const std::uint64_t leftTop = PackEdges(x, base);
    const std::uint64_t rightBottom = PackEdges(x + 1, base);
    for (; ends != 0; ++out) {
        // The next start lies below the next end, so adding the ends changes
        // no start's position; it only spares a check for no bits at all.
        const std::uint64_t halves[2] = {
            leftTop + (static_cast<std::uint64_t>(std::countr_zero(starts | ends)) << kRowShift),
            rightBottom + (static_cast<std::uint64_t>(std::countr_zero(ends)) << kRowShift)};
        std::memcpy(out, halves, sizeof halves);
        starts &= starts - 1;
        ends &= ends - 1;
    }
    return out;
}

// Writes a rectangle in column x for each run of clear bits, rows counted
// from `firstRow`, and returns the end of what it wrote. A run that goes on
// past a word ends at the next word's first end; the runs wholly inside a
// word pair its starts and ends in order.
PixelRect* WriteClearRuns(PixelRect* out, std::int32_t x, std::int32_t firstRow,
                          const std::uint64_t* words, std::size_t count) {
    std::int32_t start = 0;
    bool open = false;
    std::uint64_t carry = 0; // the clear bit just before this word
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t clear = ~words[i];
        const std::uint64_t afterClear = (clear << 1) | carry;
        carry = clear >> 63;
        const std::uint64_t starts = clear & ~afterClear;
        std::uint64_t ends = ~clear & afterClear;
        const auto base = static_cast<std::int32_t>(firstRow + i * 64);
        if (open && ends != 0) {
            *out++ = {x, start, x + 1, base + std::countr_zero(ends)};
            ends &= ends - 1;
            open = false;
        }
        out = WritePairedRuns(out, x, base, starts, ends);
        // Starts and ends alternate, so a last start with no end is the
        // highest bit of either mask.
        if (starts > ends) {
            start = base + 63 - std::countl_zero(starts);
            open = true;
        }
    }
    if (open) {
        *out++ = {x, start, x + 1, static_cast<std::int32_t>(firstRow + count * 64)};
    }
    return out;
}

// The runs of clear bits in a column.
std::size_t CountRuns(const std::uint64_t* words, std::size_t count) {
    std::size_t runs = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t clear = ~words[i];
        const std::uint64_t starts = clear & ~((clear << 1) | carry);
        carry = clear >> 63;
        if (starts != 0) {
            runs += CountBits(starts);
        }
    }
    return runs;
}

// The rows one picture column is read at: [first, end) of the picture within
// the scan's rows; rows of the scan outside it are never the key colour.
struct ColumnRows {
    std::int64_t top = 0;
    std::int64_t rowLimit = 0;
    std::int64_t first = 0;
    std::int64_t end = 0;
};

PixelRect* WritePictureColumn(PixelRect* out, std::int64_t x, const std::uint64_t* words,
                              std::size_t count, const ColumnRows& rows) {
    const std::int64_t read = rows.end - rows.first;
    if (BitAt(words, 0) && rows.top < rows.first) {
        *out++ = ColumnRect(x, rows.top, rows.first);
    }
    PixelRect* const firstRun = out;
    out = WriteClearRuns(out, static_cast<std::int32_t>(x), static_cast<std::int32_t>(rows.first),
                         words, count);
    if (out != firstRun) {
        // Runs touching the first or last row read go on outside the picture.
        if (firstRun->top == rows.first) {
            firstRun->top = static_cast<std::int32_t>(rows.top);
        }
        if (out[-1].bottom == rows.end) {
            out[-1].bottom = static_cast<std::int32_t>(rows.rowLimit + 1);
        }
        // The row limit only continues runs: one cannot start there.
        if (out[-1].top == rows.rowLimit) {
            --out;
        }
    }
    if (BitAt(words, read - 1) && rows.end < rows.rowLimit) {
        *out++ = ColumnRect(x, rows.end, rows.rowLimit + 1);
    }
    return out;
}

// A column outside the picture is one run from the top to the row limit.
PixelRect* WriteOutsideColumns(PixelRect* out, std::int64_t begin, std::int64_t end,
                               const ScanRange& range) {
    for (std::int64_t x = begin; x < end; ++x) {
        *out++ = ColumnRect(x, range.top, range.rowLimit + 1);
    }
    return out;
}

bool IsEmpty(const PixelRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

bool SameRows(const PixelRect& a, const PixelRect& b) {
    return a.top == b.top && a.bottom == b.bottom;
}

bool RowsBefore(const PixelRect& a, const PixelRect& b) {
    return std::tie(a.top, a.bottom) < std::tie(b.top, b.bottom);
}

// BuildWindowRegion's shape of list: one pixel wide, sorted by column, and
// within a column disjoint and sorted from the top.
bool IsColumnRunList(const RegionRects& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& r = rects[i];
        if (std::int64_t{r.right} - r.left != 1 || r.top >= r.bottom) {
            return false;
        }
        if (i > 0) {
            const PixelRect& previous = rects[i - 1];
            if (r.left < previous.left || (r.left == previous.left && r.top < previous.bottom)) {
                return false;
            }
        }
    }
    return true;
}

// Walks the columns once, matching each run with the merged rectangle that
// ended at this column with the same rows; both lists run from the top.
// Merged rectangles are written over the runs already read.
void MergeColumnRuns(RegionRects& rects) {
    std::vector<std::size_t> open; // merged rectangles ending at the current column
    std::vector<std::size_t> next;
    std::size_t merged = 0;
    std::size_t i = 0;
    while (i < rects.size()) {
        const std::int32_t x = rects[i].left;
        if (!open.empty() && rects[open.front()].right != x) {
            open.clear();
        }
        next.clear();
        std::size_t o = 0;
        for (; i < rects.size() && rects[i].left == x; ++i) {
            const PixelRect run = rects[i];
            while (o < open.size() && RowsBefore(rects[open[o]], run)) {
                ++o;
            }
            if (o < open.size() && SameRows(rects[open[o]], run)) {
                rects[open[o]].right = run.right;
                next.push_back(open[o++]);
            } else {
                next.push_back(merged);
                rects[merged++] = run;
            }
        }
        std::swap(open, next);
    }
    rects.resize(merged);
}

void MergeAnyRectangles(RegionRects& rects) {
    std::erase_if(rects, IsEmpty);
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
        return std::tie(a.top, a.bottom, a.left) < std::tie(b.top, b.bottom, b.left);
    });
    std::size_t merged = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PixelRect r = rects[i];
        if (merged > 0 && SameRows(rects[merged - 1], r) && r.left <= rects[merged - 1].right) {
            rects[merged - 1].right = std::max(rects[merged - 1].right, r.right);
        } else {
            rects[merged++] = r;
        }
    }
    rects.resize(merged);
}

} // namespace

// The scan reads a memory buffer and finishes in milliseconds, so it does not
// pause for the message loop: no event runs in the middle of a scan.
RegionRects BuildWindowRegion(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom, Colour keyColour, const PixelView& picture) {
    const ScanRange range = MakeScanRange(left, top, right, bottom);
    if (range.columnBegin >= range.columnEnd || range.top >= range.rowLimit) {
        return {};
    }
    const PixelGrid grid = MakeGrid(picture, keyColour);
    // The row limit is read too: it may continue a run.
    const ColumnRows rows{range.top, range.rowLimit, std::max<std::int64_t>(range.top, 0),
                          std::min(range.rowLimit + 1, grid.height)};
    const std::int64_t pictureWidth = rows.first < rows.end ? grid.width : 0;
    const std::int64_t insideBegin =
        std::clamp<std::int64_t>(0, range.columnBegin, range.columnEnd);
    const std::int64_t insideEnd = std::clamp(pictureWidth, insideBegin, range.columnEnd);

    const KeyColumns keys(grid, insideBegin, insideEnd, rows.first, rows.end);
    // Each picture column gives its runs and at most one rectangle above the
    // picture and one below it; every other column gives one rectangle.
    std::size_t bound =
        static_cast<std::size_t>(range.columnEnd - range.columnBegin) + keys.Columns() * 2;
    for (std::size_t i = 0; i < keys.Columns(); ++i) {
        bound += CountRuns(keys.Column(i), keys.Words());
    }
    // The list grows without clearing: every rectangle up to `end` is written.
    RegionRects rects;
    rects.resize(bound);
    PixelRect* end = WriteOutsideColumns(rects.data(), range.columnBegin, insideBegin, range);
    for (std::size_t i = 0; i < keys.Columns(); ++i) {
        end = WritePictureColumn(end, insideBegin + static_cast<std::int64_t>(i), keys.Column(i),
                                 keys.Words(), rows);
    }
    end = WriteOutsideColumns(end, insideEnd, range.columnEnd, range);
    rects.resize(static_cast<std::size_t>(end - rects.data()));
    return rects;
}

RegionRects MergeRectangles(RegionRects rects) {
    if (IsColumnRunList(rects)) {
        MergeColumnRuns(rects);
    } else {
        MergeAnyRectangles(rects);
    }
    return rects;
}

} // namespace brindlecot
