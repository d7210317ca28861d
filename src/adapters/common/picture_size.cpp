#include "adapters/common/picture_size.h"

namespace brindlecot {

std::string PictureSizeProblem(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) {
        return "an empty picture";
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        return "too large (" + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; at most " + std::to_string(kMaxPictureSide) + " x " +
               std::to_string(kMaxPictureSide) + ")";
    }
    return {};
}

} // namespace brindlecot
