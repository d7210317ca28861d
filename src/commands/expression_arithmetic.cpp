#include "commands/expression_arithmetic.h"

#include "commands/expression.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace brindlecot {
namespace {

using namespace expression_errors;

[[noreturn]] void ThrowOverflow() {
    throw EvaluationError(kOverflow, "Overflow");
}

[[noreturn]] void ThrowDivisionByZero() {
    throw EvaluationError(kDivisionByZero, "Division by zero");
}

[[noreturn]] void ThrowInvalidCall() {
    throw EvaluationError(kInvalidProcedureCall, "Invalid procedure call or argument");
}

[[noreturn]] void ThrowTypeMismatch() {
    throw EvaluationError(kTypeMismatch, "Type mismatch");
}

// Doubles from FLT_MAX up to this bound still round to FLT_MAX; from the bound
// on (a tie rounds to the even neighbour, 2^128) they round to infinity.
constexpr double kSingleRoundingLimit = static_cast<double>(FLT_MAX) + 0x1p103;

float RoundToSingle(double value) {
    if (std::isnan(value)) {
        ThrowInvalidCall();
    }
    if (std::fabs(value) >= kSingleRoundingLimit) {
        ThrowOverflow();
    }
    if (std::fabs(value) > FLT_MAX) {
        return value > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(value);
}

float Power(double base, double exponent) {
    if (base == 0 && exponent < 0) {
        ThrowDivisionByZero();
    }
    if (base < 0 && exponent != std::trunc(exponent)) {
        ThrowInvalidCall();
    }
    return RoundToSingle(std::pow(base, exponent));
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// A constant split into its parts: the significant digits without leading
// or trailing zeros, read as 0.digits times ten to decimalExponent.
struct DecimalNumber {
    std::string digits;
    long long decimalExponent = 0;
};

// Saturates far beyond any exponent that matters, so a long exponent
// cannot overflow.
long long ReadExponent(std::string_view digits) {
    constexpr long long kCap = 1'000'000;
    long long value = 0;
    for (const char c : digits) {
        value = std::min(kCap, value * 10 + (c - '0'));
    }
    return value;
}

// Accepts digits with at most one decimal separator (at least one digit in
// all), then optionally e, E, d or D and at least one digit. No sign (a sign
// never reaches a constant), no spaces, no digit grouping, no other locale's
// separator, no hexadecimal and no "inf" or "nan".
DecimalNumber ParseDecimal(std::string_view text, char decimalSeparator) {
    DecimalNumber number;
    std::size_t i = 0;
    long long pointPosition = -1;
    for (; i < text.size() && !IsExponentLetter(text[i]); ++i) {
        if (IsDigit(text[i])) {
            number.digits += text[i];
        } else if (text[i] == decimalSeparator && pointPosition < 0) {
            pointPosition = static_cast<long long>(number.digits.size());
        } else {
            ThrowTypeMismatch();
        }
    }
    if (number.digits.empty()) {
        ThrowTypeMismatch();
    }
    long long exponent = 0;
    if (i < text.size()) {
        const std::string_view exponentDigits = text.substr(i + 1);
        if (exponentDigits.empty() ||
            exponentDigits.find_first_not_of("0123456789") != std::string_view::npos) {
            ThrowTypeMismatch();
        }
        exponent = ReadExponent(exponentDigits);
    }
    if (pointPosition < 0) {
        pointPosition = static_cast<long long>(number.digits.size());
    }
    const auto firstNonZero = number.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        number.digits.clear();
        return number;
    }
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    number.digits.erase(0, firstNonZero);
    number.decimalExponent = pointPosition - static_cast<long long>(firstNonZero) + exponent;
    return number;
}

} // namespace

int OperatorLevel(char c) {
    switch (c) {
    case '^':
        return 9;
    case '*':
    case '/':
        return 8;
    case '\\':
        return 6;
    case '%':
        return 5;
    case '+':
    case '-':
        return 4;
    default:
        return 0;
    }
}

bool IsWholeNumberOperator(char op) {
    return op == '\\' || op == '%';
}

float ApplyOperator(char op, float left, float right) {
    const double l = left;
    const double r = right;
    switch (op) {
    case '^':
        return Power(l, r);
    case '*':
        return RoundToSingle(l * r);
    case '/':
        if (r == 0) {
            ThrowDivisionByZero();
        }
        return RoundToSingle(l / r);
    case '+':
        return RoundToSingle(l + r);
    default:
        return RoundToSingle(l - r);
    }
}

std::int32_t RoundToWholeNumber(float value) {
    const double floor = std::floor(static_cast<double>(value));
    const double fraction = static_cast<double>(value) - floor;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0);
    const double rounded = up ? floor + 1 : floor;
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        ThrowOverflow();
    }
    return static_cast<std::int32_t>(rounded);
}

float ApplyWholeNumberOperator(char op, std::int32_t left, std::int32_t right) {
    if (right == 0) {
        ThrowDivisionByZero();
    }
    if (op == '%') {
        // Any whole number divided by -1 leaves nothing; computing it would
        // overflow for the smallest one.
        return right == -1 ? 0.0f : static_cast<float>(left % right);
    }
    if (left == std::numeric_limits<std::int32_t>::min() && right == -1) {
        ThrowOverflow();
    }
    return static_cast<float>(left / right);
}

std::optional<ExpressionFunction> FunctionNamed(std::string_view firstFour) {
    static constexpr std::array<std::pair<std::string_view, ExpressionFunction>, 4> kNames{{
        {"sin(", ExpressionFunction::Sine},
        {"cos(", ExpressionFunction::Cosine},
        {"tan(", ExpressionFunction::Tangent},
        {"sqr(", ExpressionFunction::SquareRoot},
    }};
    if (firstFour.size() != 4) {
        return std::nullopt;
    }
    std::string lower(firstFour);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    for (const auto& [name, function] : kNames) {
        if (lower == name) {
            return function;
        }
    }
    return std::nullopt;
}

float ApplyFunction(ExpressionFunction function, float argument) {
    const double x = argument;
    if (!std::isfinite(x)) {
        ThrowInvalidCall();
    }
    switch (function) {
    case ExpressionFunction::Sine:
        return RoundToSingle(std::sin(x));
    case ExpressionFunction::Cosine:
        return RoundToSingle(std::cos(x));
    case ExpressionFunction::Tangent:
        return RoundToSingle(std::tan(x));
    default:
        if (x < 0) {
            ThrowInvalidCall();
        }
        return RoundToSingle(std::sqrt(x));
    }
}

float ConvertConstant(std::string_view text, char decimalSeparator) {
    const DecimalNumber number = ParseDecimal(text, decimalSeparator);
    if (number.digits.empty()) {
        return 0.0f;
    }
    // 0.d times 10^40 is at least 1E+39, beyond FLT_MAX; 0.d times 10^-46 is
    // below half the smallest subnormal and rounds to zero.
    if (number.decimalExponent > 39) {
        ThrowOverflow();
    }
    if (number.decimalExponent < -45) {
        return 0.0f;
    }
    const std::string canonical =
        "0." + number.digits + "e" + std::to_string(number.decimalExponent);
    float value = 0;
    const auto result =
        std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (number.decimalExponent > 0) {
            ThrowOverflow();
        }
        return 0.0f;
    }
    return value;
}

} // namespace brindlecot
