#pragma once

#include "ports/picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brindlecot {

// Numbers in skin values.

// Window and command-box sizes never exceed this many pixels a side, and are
// never negative: an absurd skin value makes a large window, not a failure.
inline constexpr double kMaxSkinPixels = 32767;
// Font sizes above this would not fit 16-bit twips (20 twips a point).
inline constexpr double kMaxFontPoints = 1638;

// The leading number of a text. Spaces, tabs and line feeds are skipped
// wherever they stand; then an optional sign, digits with at most one "."
// (whatever the locale), and an optional exponent: "E" or "D" in either case,
// an optional sign and digits. Reading stops at the first character that does
// not fit. A text without digits reads as 0, and so does the "&H"/"&O" form
// of hexadecimal and octal numbers, which skins do not use. Too large a
// number gives an infinity, too small a one 0.
double ParseNumber(std::string_view text);

// Rounding to the nearest whole number, a half to the even neighbour, then
// clamping into the target's range (NaN gives 0).
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
std::uint8_t RoundToByte(double value);

// Colours and positions are lists split at commas, which are looked for among
// their first kCommaScanLength characters only; skin values are shorter.
inline constexpr std::size_t kCommaScanLength = 254;

// "red,green,blue" as a colour: each component rounded into 0..255, missing
// components 0, anything after a third comma ignored.
Colour ParseColor(std::string_view text);

// The x (before the first comma) or y (after it) of "x,y" pixels, in twips
// as 16 bits. No comma gives 0 for both.
std::int16_t ParsePositionX(std::string_view text, double twipsPerPixelX);
std::int16_t ParsePositionY(std::string_view text, double twipsPerPixelY);

// A size of `pixels` in twips, kept within 0..kMaxSkinPixels pixels.
std::int32_t SizeInTwips(double pixels, double twipsPerPixel);

// The font size to apply, if any: a size of 0 or less (or no number) leaves
// the font as it is; a giant one is capped at kMaxFontPoints.
std::optional<double> FontPoints(double points);

} // namespace brindlecot
