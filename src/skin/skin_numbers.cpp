/*
 * Turns the numbers a skin file gives as text into doubles, then rounds and clamps them into the
 * integers, colours, twips and font sizes the skin needs. Text passes through BlankSkipper into
 * ReadDecimal, which keeps the significant digits and a decimal exponent. Magnitude turns that
 * into a double through from_chars, and RoundInto clamps the result to a type's range. Text that
 * holds no number reads as 0. Commas found within the first kCommaScanLength characters split
 * colours and positions into parts.
 */
#include "skin/skin_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace brindlecot {
namespace {

// Only space, tab and newline count as blanks, and they are skipped between any two characters, so
// "1 2" reads as 12.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsExponentMark(char c) {
    // 'd' and 'D' mark an exponent just as 'e' does, so "1d2" reads as 100.
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The characters of a text with every blank skipped; '\0' past the end.
class BlankSkipper {
public:
    explicit BlankSkipper(std::string_view text) : text_(text) {}

    char Peek() {
        while (position_ < text_.size() && IsBlank(text_[position_])) {
            ++position_;
        }
        return position_ < text_.size() ? text_[position_] : '\0';
    }
    // Meant to follow Peek, which has already moved past any blanks; it steps over the character
    // Peek returned.
    void Next() { ++position_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Enough digits to convert exactly; the converter looks at no more.
constexpr std::size_t kMaxSignificantDigits = 800;
// Far beyond any finite double, small enough never to overflow when added up.
constexpr long long kExponentLimit = 100000;
// 0.1e310 is beyond the largest double, 0.9e-325 below half the smallest.
constexpr long long kOverflowExponent = 309;
constexpr long long kUnderflowExponent = -325;

// A number read as 0.<digits> x 10^exponent, with no leading zero digit.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

long long ReadExponent(BlankSkipper& in) {
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
        negative = in.Peek() == '-';
        in.Next();
    }
    long long exponent = 0;
    for (char c = in.Peek(); IsDigit(c); c = in.Peek()) {
        // Clamped at every digit, so a very long exponent stops at kExponentLimit instead of
        // overflowing.
        exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        in.Next();
    }
    return negative ? -exponent : exponent;
}

DecimalNumber ReadDecimal(std::string_view text) {
    BlankSkipper in(text);
    DecimalNumber number;
    if (in.Peek() == '+' || in.Peek() == '-') {
        number.negative = in.Peek() == '-';
        in.Next();
    }
    bool anyDigit = false;
    bool afterPoint = false;
    // A second point ends the number: "1.2.3" reads as 1.2.
    for (char c = in.Peek(); IsDigit(c) || (c == '.' && !afterPoint); c = in.Peek()) {
        in.Next();
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        anyDigit = true;
        // Leading zeros add no digit, and each one after the point lowers the exponent: "0.05"
        // gives digits "5" and exponent -1, that is 0.5 x 10^-1.
        if (number.digits.empty() && c == '0') {
            number.exponent -= afterPoint ? 1 : 0;
            continue;
        }
        // Digits past the limit are dropped, but those before the point still raise the exponent,
        // so the number's size stays right.
        if (number.digits.size() < kMaxSignificantDigits) {
            number.digits.push_back(c);
        }
        // For example, "12.5" gives digits "125" and exponent 2, that is 0.125 x 10^2.
        number.exponent += afterPoint ? 0 : 1;
    }
    // An exponent mark counts only after a digit, so "e5" alone reads as 0.
    if (anyDigit && IsExponentMark(in.Peek())) {
        in.Next();
        number.exponent += ReadExponent(in);
    }
    return number;
}

double Magnitude(const DecimalNumber& number) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (number.digits.empty() || number.exponent < kUnderflowExponent) {
        return 0;
    }
    if (number.exponent > kOverflowExponent) {
        return kInfinity;
    }
    // from_chars reads "." whatever the locale.
    const std::string text = "0." + number.digits + "e" + std::to_string(number.exponent);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
        std::errc::result_out_of_range) {
        // from_chars reports out of range for both overflow and underflow; the exponent's sign
        // tells which one happened.
        return number.exponent > 0 ? kInfinity : 0;
    }
    return value;
}

template <typename Int>
Int RoundInto(double value, Int low, Int high) {
    // NaN becomes 0, and infinities are clamped to the ends of the range.
    if (std::isnan(value)) {
        return 0;
    }
    // The default rounding mode takes a half to the even neighbour.
    const double rounded = std::nearbyint(value);
    return static_cast<Int>(
        std::clamp(rounded, static_cast<double>(low), static_cast<double>(high)));
}

std::string_view CommaScanned(std::string_view text) {
    // Only this prefix is searched for commas, but each part is still read up to its own end.
    return text.substr(0, std::min(text.size(), kCommaScanLength));
}

Colour Component(std::string_view text) {
    return RoundToByte(ParseNumber(text));
}

} // namespace

double ParseNumber(std::string_view text) {
    const DecimalNumber number = ReadDecimal(text);
    const double magnitude = Magnitude(number);
    return number.negative ? -magnitude : magnitude;
}

std::int16_t RoundToInt16(double value) {
    return RoundInto(value, std::numeric_limits<std::int16_t>::min(),
                     std::numeric_limits<std::int16_t>::max());
}

std::int32_t RoundToInt32(double value) {
    return RoundInto(value, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max());
}

std::uint8_t RoundToByte(double value) {
    return RoundInto(value, std::numeric_limits<std::uint8_t>::min(),
                     std::numeric_limits<std::uint8_t>::max());
}

Colour ParseColor(std::string_view text) {
    const std::string_view scanned = CommaScanned(text);
    const std::size_t first = scanned.find(',');
    const Colour red = Component(text.substr(0, first));
    Colour green = 0;
    Colour blue = 0;
    if (first != std::string_view::npos) {
        const std::size_t second = scanned.find(',', first + 1);
        green = Component(
            text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
        if (second != std::string_view::npos) {
            blue = Component(text.substr(second + 1));
        }
    }
    // Red takes the low byte: "255,128,0" gives 255 + 128 x 256 = 33023.
    return red + green * 256 + blue * 65536;
}

std::int16_t ParsePositionX(std::string_view text, double twipsPerPixelX) {
    const std::size_t comma = CommaScanned(text).find(',');
    if (comma == std::string_view::npos) {
        return 0;
    }
    // The pixel count is rounded into 16 bits before it is scaled, and the product is rounded
    // again: "10.4,5" at 15 twips gives 10 x 15 = 150.
    return RoundToInt16(RoundToInt16(ParseNumber(text.substr(0, comma))) * twipsPerPixelX);
}

std::int16_t ParsePositionY(std::string_view text, double twipsPerPixelY) {
    const std::size_t comma = CommaScanned(text).find(',');
    if (comma == std::string_view::npos) {
        return 0;
    }
    return RoundToInt16(RoundToInt16(ParseNumber(text.substr(comma + 1))) * twipsPerPixelY);
}

std::int32_t SizeInTwips(double pixels, double twipsPerPixel) {
    // This test also rejects NaN. Sizes above kMaxSkinPixels are capped before scaling.
    if (!(pixels > 0)) {
        return 0;
    }
    return RoundToInt32(std::min(pixels, kMaxSkinPixels) * twipsPerPixel);
}

std::optional<double> FontPoints(double points) {
    // A size that is zero, negative or NaN gives no value, so the caller keeps the font's earlier
    // size.
    if (!(points > 0)) {
        return std::nullopt;
    }
    return std::min(points, kMaxFontPoints);
}

} // namespace brindlecot
