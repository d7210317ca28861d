/*
 * Turns a float into its display text. FormatResult handles NaN, infinities and zero itself; for
 * any other value, RoundToSignificantDigits has std::to_chars round to seven significant digits
 * and splits that text into a sign, a digit string and a decimal exponent. The exponent then picks
 * FixedNotation or ScientificNotation, which only place those digits, zeros and the caller's
 * separator.
 */
#include "commands/expression.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brindlecot {
namespace {

constexpr int kSignificantDigits = 7;

// The value rounded to seven significant digits: the digits without trailing
// zeros, and the power of ten of the first one.
struct RoundedDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

RoundedDigits RoundToSignificantDigits(float value) {
    // "-d.dddddde+XX": to_chars never consults the locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    RoundedDigits rounded;
    rounded.negative = text.front() == '-';
    const std::string_view unsignedText = text.substr(rounded.negative ? 1 : 0);
    const auto e = unsignedText.find('e');
    for (const char c : unsignedText.substr(0, e)) {
        if (c != '.') {
            rounded.digits += c;
        }
    }
    // The first digit of a nonzero value is never zero, so digits keeps at least one character.
    // For example, 1234.5 gives "1.234500e+03": digits become "1234500", then "12345", with
    // exponent 3.
    rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
    rounded.exponent = std::atoi(std::string(unsignedText.substr(e + 1)).c_str());
    return rounded;
}

std::string FixedNotation(const RoundedDigits& rounded, char decimalSeparator) {
    const auto& digits = rounded.digits;
    std::string text;
    if (rounded.exponent < 0) {
        text.append(1, '0').append(1, decimalSeparator);
        // A negative exponent needs -exponent-1 zeros after the separator: digits "15" with
        // exponent -3 give "0.0015".
        text.append(static_cast<std::size_t>(-rounded.exponent - 1), '0').append(digits);
        return text;
    }
    const auto wholeDigits = static_cast<std::size_t>(rounded.exponent) + 1;
    text.append(digits, 0, wholeDigits);
    // When the digits run out before the separator would go, zeros fill the whole part instead:
    // digits "12" with exponent 3 give wholeDigits 4 and "1200".
    if (digits.size() <= wholeDigits) {
        return text.append(wholeDigits - digits.size(), '0');
    }
    return text.append(1, decimalSeparator).append(digits, wholeDigits);
}

std::string ScientificNotation(const RoundedDigits& rounded, char decimalSeparator) {
    std::string text(rounded.digits, 0, 1);
    if (rounded.digits.size() > 1) {
        text.append(1, decimalSeparator).append(rounded.digits, 1);
    }
    const int magnitude = std::abs(rounded.exponent);
    text.append(rounded.exponent < 0 ? "E-" : "E+");
    // The exponent always shows at least two digits, e.g. "1.234568E-05".
    if (magnitude < 10) {
        text.append(1, '0');
    }
    return text.append(std::to_string(magnitude));
}

} // namespace

std::string FormatResult(float value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";
    }
    const RoundedDigits rounded = RoundToSignificantDigits(value);
    // An exponent from -4 through 6 is fixed, so 0.0001 reads "0.0001" and 1E+07 reads "1E+07".
    const bool fixed = rounded.exponent >= -4 && rounded.exponent < kSignificantDigits;
    std::string text = rounded.negative ? "-" : "";
    return text.append(fixed ? FixedNotation(rounded, decimalSeparator)
                             : ScientificNotation(rounded, decimalSeparator));
}

} // namespace brindlecot
