// Fuzzes the plain BMP decoder with arbitrary file bytes. A picture it gives
// must have exactly the pixels its size promises and stay within the limit.

#include "adapters/common/bmp_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

constexpr int kMaxSide = 4096;
constexpr brindlecot::PictureBounds kBounds{kMaxSide, std::int64_t{kMaxSide} * kMaxSide};

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = brindlecot::DecodePlainBmp(std::span(data, size), kBounds);
    if (picture) {
        Check(picture->width > 0 && picture->width <= kMaxSide);
        Check(picture->height > 0 && picture->height <= kMaxSide);
        Check(picture->pixels.size() ==
              static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height));
    }
    return 0;
}
