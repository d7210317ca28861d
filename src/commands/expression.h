#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindlecot {

// Error numbers carried by EvaluationError. The caller shows only the
// description; the numbers let code and tests tell the failures apart.
namespace expression_errors {
inline constexpr std::int32_t kInvalidProcedureCall = 5;
inline constexpr std::int32_t kOverflow = 6;
inline constexpr std::int32_t kDivisionByZero = 11;
inline constexpr std::int32_t kTypeMismatch = 13;
// 0x800403E9 and 0x800403EA as signed 32-bit numbers.
inline constexpr std::int32_t kTooManyClosingParentheses = -2147220503;
inline constexpr std::int32_t kMissingClosingParenthesis = -2147220502;
} // namespace expression_errors

// Any failure of an evaluation: what() is the description shown to the user.
class EvaluationError : public std::runtime_error {
public:
    EvaluationError(std::int32_t number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    std::int32_t number() const noexcept { return number_; }
    static std::string_view source() noexcept { return "EvaluateExpr"; }

private:
    std::int32_t number_;
};

// Evaluates the arithmetic behind a "#" line: + - * / ^ on single-precision
// numbers, \ and % on 32-bit whole numbers, parentheses, signs and the
// functions sin( cos( tan( sqr(. An operator splits the text at the rightmost
// of the loosest operators outside parentheses, so every binary operator is
// left-associative and a leading sign binds tighter than any of them.
// Constants are digits with decimalSeparator (the user's; never a digit, a
// letter, a space, a parenthesis or an operator) and an optional unsigned
// exponent. Throws EvaluationError; nothing else escapes but std::bad_alloc.
//
// Works on a heap-held work list rather than the call stack and in time
// linear in the text's length, so every text up to the 32,767-character limit
// evaluates to the value that plain recursion over the text would give, and
// fails with the same error.
float EvaluateExpr(std::string_view expression, char decimalSeparator = '.');

// The text shown for a result: rounded to seven significant digits, trailing
// zeros dropped. Fixed notation for magnitudes from 1E-04 up to below 1E+07,
// otherwise a mantissa and a signed exponent of at least two digits
// ("1E+10", "1.234568E-05"). Zero of either sign reads "0".
std::string FormatResult(float value, char decimalSeparator = '.');

} // namespace brindlecot
