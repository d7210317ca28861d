#pragma once

#include <cstdint>
#include <string>

namespace brindlecot {

// Longest side accepted, in pixels: larger pictures would take gigabytes and
// no skin needs them. Loaders check the size before decoding.
inline constexpr int kMaxPictureSide = 16384;

// Why a picture of this size is refused, in words for the user; empty when
// it is accepted.
std::string PictureSizeProblem(std::int64_t width, std::int64_t height);

} // namespace brindlecot
