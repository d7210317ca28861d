/*
 * Checks EvaluateExpr and FormatResult against tables of texts with their expected floats, error
 * numbers and messages. Run wraps either evaluator: a returned float becomes its bit pattern, and
 * a thrown EvaluationError becomes its number and text. That lets Outcome values be compared whole
 * with ==. Surround builds long and deeply nested texts from repeated pieces, which the deep tests
 * use to reach the length limit and nesting depths far past what recursion could manage. Two tests
 * compare EvaluateExpr, outcome for outcome, with test_support::RecursiveEvaluate over every short
 * text and over many random texts.
 */
#include "commands/expression.h"

#include "support/recursive_expression.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {
namespace {

using namespace expression_errors;

// What one evaluation gave: a value, or an error's number and description.
struct Outcome {
    // True when the evaluator threw; valueBits is then 0, and number and description hold the
    // error.
    bool failed = false;
    // The result is kept as raw bits so the defaulted == tells -0 from 0 and treats identical NaN
    // patterns as equal, which float == would not.
    std::uint32_t valueBits = 0;
    std::int32_t number = 0;
    std::string description;

    bool operator==(const Outcome&) const = default;
};

// Lets gtest print an Outcome when an assertion fails; a value is shown by turning its bits back
// into a float.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    if (outcome.failed) {
        return out << "error " << outcome.number << " \"" << outcome.description << '"';
    }
    return out << "value " << std::bit_cast<float>(outcome.valueBits);
}

// Evaluate is any callable taking the text and a separator and returning a float. Only
// EvaluationError is caught, so any other exception escapes and fails the test.
template <typename Evaluate>
Outcome Run(Evaluate evaluate, std::string_view expression, char decimalSeparator = '.') {
    try {
        return {false, std::bit_cast<std::uint32_t>(evaluate(expression, decimalSeparator)), 0, {}};
    } catch (const EvaluationError& error) {
        return {true, 0, error.number(), error.what()};
    }
}

// Outcome from the evaluator under test. The '.' default matches most rows.
Outcome Evaluate(std::string_view expression, char decimalSeparator = '.') {
    return Run([](std::string_view e, char s) { return EvaluateExpr(e, s); }, expression,
               decimalSeparator);
}

// The same text through the recursive reference evaluator, used by the comparison tests.
Outcome Recursive(std::string_view expression, char decimalSeparator = '.') {
    return Run([](std::string_view e, char s) { return test_support::RecursiveEvaluate(e, s); },
               expression, decimalSeparator);
}

// before repeated times, then middle, then after repeated times.
std::string Surround(std::string_view middle, std::string_view before, std::string_view after,
                     std::size_t times) {
    // For example, Surround("1", "1+", "", 3) gives "1+1+1+1", which is 3*2+1 = 7 characters.
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text.append(before);
    }
    text.append(middle);
    for (std::size_t i = 0; i < times; ++i) {
        text.append(after);
    }
    return text;
}

// One text that must evaluate without error to exactly this float under the given decimal
// separator.
struct ResultRow {
    std::string_view expression;
    float expected;
    char decimalSeparator = '.';
};

TEST(EvaluateExprTest, ComputesResults) {
    const ResultRow rows[] = {
        {"", 0},
        {"   ", 0},
        {" 1 + 2 ", 3},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"100/10/5*2", 4},
        {"2^3^2", 64},
        {"2*3^2", 18},
        {"-2^2", 4},
        {"2+3*4", 14},
        {"(2+3)*4", 20},
        {"1-(2-3)", 2},
        {"10%4*2", 2},
        {"2*7%3", 2},
        {"7%3\\2", 0},
        {"9\\2\\2", 2},
        {"7\\2", 3},
        {"-7\\2", -3},
        {"-7%2", -1},
        {"-3%2", -1},
        {"7%-2", 1},
        {"7.5\\2", 4},
        {"6.5\\2", 3},
        {"-2.5\\1", -2},
        {"0.5\\1", 0},
        {"2147483520\\1", 2147483520.0f},
        {"-2147483648\\1", -2147483648.0f},
        {"-2147483648%-1", 0},
        {"-(2)", -2},
        {"()", 0},
        {"*3", 0},
        {"3*", 0},
        {"2*-3", -6},
        {"2 - - 3", 5},
        {"--2", 2},
        {"+-+2", -2},
        {"sin(0)", 0},
        {"SIN(0)", 0},
        {"cos(0)", 1},
        {"tan(0)", 0},
        {"sqr(16)", 4},
        {"Sqr( 16 )", 4},
        {"sqr(2)", 1.41421354f},
        {"sin( )", 0},
        {"2^0.5", 1.41421354f},
        {"2^-1", 0.5f},
        {"(-2)^3", -8},
        {"0^0", 1},
        {"0.1+0.2", 0.300000012f},
        {"16777217", 16777216},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1d3", 1000},
        {"2.5e1", 25},
        {".5", 0.5f},
        {"5.", 5},
        {"000.000", 0},
        {"3.4028235e38", 3.40282347e38f},
        {"1.5", 1.5f},
        {"1,5", 1.5f, ','},
        {"1,5+1", 2.5f, ','},
        {"sqr(2,25)", 1.5f, ','},
    };
    // Each row must succeed, and the float is compared exactly, so a difference in the last bit
    // fails the row. ASSERT_FALSE ends the whole test at the first row that throws.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        const Outcome outcome = Evaluate(row.expression, row.decimalSeparator);
        ASSERT_FALSE(outcome.failed) << outcome;
        EXPECT_EQ(std::bit_cast<float>(outcome.valueBits), row.expected);
    }
}

// One text that must throw, with the exact error number and message expected.
struct ErrorRow {
    std::string_view expression;
    std::int32_t number;
    std::string_view description;
    char decimalSeparator = '.';
};

TEST(EvaluateExprTest, ReportsErrors) {
    // In '1e-3' the minus is taken as an operator, so the text splits there and the left part '1e'
    // is what fails to convert. A parenthesis error names the text between the outer pair, for
    // example '1)(2' for '(1)(2)'.
    const ErrorRow rows[] = {
        // Constants that do not convert name the trimmed text at their level.
        {"sin (0)", kTypeMismatch, "Error evaluating 'sin (0)' as a constant."},
        {"abs(2)", kTypeMismatch, "Error evaluating 'abs(2)' as a constant."},
        {"sin()", kTypeMismatch, "Error evaluating 'sin()' as a constant."},
        {"(1 + x ) ", kTypeMismatch, "Error evaluating 'x' as a constant."},
        {"1e", kTypeMismatch, "Error evaluating '1e' as a constant."},
        {"1e-3", kTypeMismatch, "Error evaluating '1e' as a constant."},
        {"1 2", kTypeMismatch, "Error evaluating '1 2' as a constant."},
        {"1.2.3", kTypeMismatch, "Error evaluating '1.2.3' as a constant."},
        {".", kTypeMismatch, "Error evaluating '.' as a constant."},
        {"0x10", kTypeMismatch, "Error evaluating '0x10' as a constant."},
        {"inf", kTypeMismatch, "Error evaluating 'inf' as a constant."},
        {"nan", kTypeMismatch, "Error evaluating 'nan' as a constant."},
        {"2(3)", kTypeMismatch, "Error evaluating '2(3)' as a constant."},
        {"1,5", kTypeMismatch, "Error evaluating '1,5' as a constant."},
        {"1.5", kTypeMismatch, "Error evaluating '1.5' as a constant.", ','},
        {"1e39", kOverflow, "Error evaluating '1e39' as a constant."},
        {"1e99999999999999999999", kOverflow,
         "Error evaluating '1e99999999999999999999' as a constant."},
        // The right operand goes first, except for \ and %.
        {"a+b", kTypeMismatch, "Error evaluating 'b' as a constant."},
        {"a^b", kTypeMismatch, "Error evaluating 'b' as a constant."},
        {"a\\b", kTypeMismatch, "Error evaluating 'a' as a constant."},
        {"a%b", kTypeMismatch, "Error evaluating 'a' as a constant."},
        {"x*1/0", kTypeMismatch, "Error evaluating 'x' as a constant."},
        {"1/0*x", kTypeMismatch, "Error evaluating 'x' as a constant."},
        {"x+1/0", kDivisionByZero, "Division by zero"},
        {"y\\x\\z", kTypeMismatch, "Error evaluating 'y' as a constant."},
        {"1\\x\\y", kTypeMismatch, "Error evaluating 'x' as a constant."},
        {"1\\0\\x", kDivisionByZero, "Division by zero"},
        {"1e20\\x", kOverflow, "Overflow"},
        // Parentheses.
        {"(1)(2)", kTooManyClosingParentheses, "Too many )s in '1)(2'"},
        {"( 1)( 2 )", kTooManyClosingParentheses, "Too many )s in '1)( 2'"},
        {"sin(1)(2)", kTooManyClosingParentheses, "Too many )s in '1)(2'"},
        {"2)+(3", kTooManyClosingParentheses, "Too many )s in '2)+(3'"},
        {" 1+x) ", kTooManyClosingParentheses, "Too many )s in '1+x)'"},
        {"((2)", kMissingClosingParenthesis, "Missing ) in '((2)'"},
        {"sin(1", kMissingClosingParenthesis, "Missing ) in 'sin(1'"},
        // Arithmetic.
        {"1/0", kDivisionByZero, "Division by zero"},
        {"0/0", kDivisionByZero, "Division by zero"},
        {"5\\0", kDivisionByZero, "Division by zero"},
        {"5%0.4", kDivisionByZero, "Division by zero"},
        {"0^-1", kDivisionByZero, "Division by zero"},
        {"3e38*2", kOverflow, "Overflow"},
        {"-3e38-3e38", kOverflow, "Overflow"},
        {"10^39", kOverflow, "Overflow"},
        {"2147483648\\1", kOverflow, "Overflow"},
        {"1\\-2147483904", kOverflow, "Overflow"},
        {"-2147483648\\-1", kOverflow, "Overflow"},
        {"sqr(-1)", kInvalidProcedureCall, "Invalid procedure call or argument"},
        {"(-8)^(1/3)", kInvalidProcedureCall, "Invalid procedure call or argument"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        const Outcome outcome = Evaluate(row.expression, row.decimalSeparator);
        // Failure is asserted first so that a row which unexpectedly succeeds stops the test
        // before empty fields are compared.
        ASSERT_TRUE(outcome.failed) << outcome;
        EXPECT_EQ(outcome.number, row.number);
        EXPECT_EQ(outcome.description, row.description);
    }
}

// An error also carries the name of the routine that raised it and a fixed number. The cast keeps
// that number's bit pattern as a signed 32-bit value.
TEST(EvaluateExprTest, ErrorsNameTheirSource) {
    try {
        EvaluateExpr("(1");
        FAIL() << "no error";
    } catch (const EvaluationError& error) {
        EXPECT_EQ(error.source(), "EvaluateExpr");
        EXPECT_EQ(error.number(), static_cast<std::int32_t>(0x800403EAu));
    }
}

TEST(EvaluateExprTest, TextsBeyondTheLengthLimitOverflow) {
    // 16383 copies of "1+" and a final "1" make 2*16383+1 = 32767 characters summing to 16384. One
    // more digit makes 32768 characters, which the next check expects to overflow.
    const std::string longest = Surround("1", "1+", "", 16383);
    ASSERT_EQ(longest.size(), 32767u);
    EXPECT_EQ(EvaluateExpr(longest), 16384.0f);
    // Two blanks on each side raise the raw length to 32771, yet the value is unchanged, so blanks
    // around the text do not count toward the limit.
    EXPECT_EQ(EvaluateExpr(Surround(longest, "  ", "  ", 1)), 16384.0f);

    const Outcome overflow{true, 0, kOverflow, "Overflow"};
    EXPECT_EQ(Evaluate(Surround("11", "1+", "", 16383)), overflow);
    // 40000 opening parentheses fail with Overflow on length, not with a missing ) error.
    EXPECT_EQ(Evaluate(std::string(40000, '(')), overflow);
}

// A named deep text and the exact float it must give.
struct DeepRow {
    std::string name;
    std::string expression;
    float expected;
};

// Far deeper than the call stack of a small thread would allow recursing.
TEST(EvaluateExprTest, EvaluatesDeepTexts) {
    // Worked values: 5000 copies of "2*3+" before "1" give 5000*6+1 = 30001. 8000 levels of 1-( )
    // alternate between 1 and 0 and end at 0 because the count is even. 16000 minus signs cancel
    // to 5, while 16001 give -5. 1000000000 is exactly representable as a float, so repeating \1
    // leaves it unchanged.
    const DeepRow rows[] = {
        {"16,000 additions", Surround("1", "1+", "", 16000), 16001},
        {"16,000 subtractions", Surround("0", "", "-1", 16000), -16000},
        {"mixed chains", Surround("1", "2*3+", "", 5000), 30001},
        {"10,000 nested parentheses", Surround("7", "(", ")", 10000), 7},
        {"nested right operands", Surround("0", "1-(", ")", 8000), 0},
        {"nested left operands", Surround("0", "(", "+1)", 8000), 8000},
        {"16,000 signs", Surround("5", "-", "", 16000), 5},
        {"16,001 signs", Surround("5", "- ", "", 16001), -5},
        {"nested functions", Surround("1", "sqr(", ")", 6000), 1},
        {"nested signed functions", Surround("1", "-+-sqr(", ")", 4000), 1},
        {"whole-number chain", Surround("1000000000", "", "\\1", 10000), 1000000000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = Evaluate(row.expression);
        ASSERT_FALSE(outcome.failed) << outcome;
        EXPECT_EQ(std::bit_cast<float>(outcome.valueBits), row.expected);
    }
}

TEST(EvaluateExprTest, ReportsErrorsOfDeepTexts) {
    // Even under 10000 wrapping parentheses, the error names only the innermost offending text.
    EXPECT_EQ(Evaluate(Surround("1)(2", "(", ")", 10000)),
              (Outcome{true, 0, kTooManyClosingParentheses, "Too many )s in '1)(2'"}));
    EXPECT_EQ(Evaluate(Surround("x", "sin(", ")", 5000)),
              (Outcome{true, 0, kTypeMismatch, "Error evaluating 'x' as a constant."}));
    EXPECT_EQ(Evaluate(Surround("x", "", "+1", 16000)),
              (Outcome{true, 0, kTypeMismatch, "Error evaluating 'x' as a constant."}));
    const std::string unclosed = Surround("1", "(", "", 16000);
    // The message quotes all 16001 characters of the unclosed text; Surround with times 1 just
    // wraps it in the expected quote marks.
    EXPECT_EQ(Evaluate(unclosed), (Outcome{true, 0, kMissingClosingParenthesis,
                                           Surround(unclosed, "Missing ) in '", "'", 1)}));
}

// Every text over a small alphabet up to a length, each compared with plain
// recursion over the text.
TEST(EvaluateExprTest, MatchesRecursionOnEveryShortText) {
    // Thirteen characters: digits, the separator, a blank, parentheses and every binary operator.
    constexpr std::string_view kAlphabet = "12. ()+-*/\\%^";
    std::vector<std::string> texts{""};
    // Breadth-first generation: each pass extends every text of the previous length, held between
    // begin and end, by each character. That gives 1 + 13 + 169 + 2197 + 28561 = 30941 texts.
    for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
        // end is taken before the pushes so the texts added in this pass are not extended again in
        // the same pass.
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (const char c : kAlphabet) {
                std::string text = texts[i];
                texts.push_back(text.append(1, c));
            }
        }
        begin = end;
    }
    for (const auto& text : texts) {
        // The first mismatch ends the test, and the text is printed in quotes so that blanks show.
        ASSERT_EQ(Evaluate(text), Recursive(text)) << '"' << text << '"';
    }
}

// Longer random texts built from the pieces expressions are made of.
TEST(EvaluateExprTest, MatchesRecursionOnRandomTexts) {
    // The duplicated "(", ")" and "-" come up more often. "1e", "x" and "," give constants that
    // fail to convert, and 3e38, 2147483647 and 65536 are large values near the float and
    // whole-number limits.
    const std::vector<std::string_view> pieces = {
        "0", "1", "2",    "7",    ".5",   "3e38", "1e",   "x",          " ", "  ",
        "(", "(", ")",    ")",    "+",    "-",    "-",    "*",          "/", "\\",
        "%", "^", "sin(", "COS(", "tan(", "sqr(", "Sqr ", "2147483647", ",", "65536"};
    // A fixed seed makes every run build the same texts, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[pick(random)];
        }
        // Alternating separators makes ',' a decimal separator in odd rounds and a stray character
        // in even ones.
        const char separator = round % 2 == 0 ? '.' : ',';
        ASSERT_EQ(Evaluate(text, separator), Recursive(text, separator)) << '"' << text << '"';
    }
}

TEST(FormatResultTest, ShowsSevenSignificantDigits) {
    // The rows expect at most seven significant digits with trailing zeros dropped, and -0 shown
    // as 0. E notation with a signed two-digit exponent is used once the rounded exponent is 7 or
    // more, or below -4. So 9999999 stays fixed while 10000000 becomes 1E+07, and 0.000099999999
    // rounds to 0.0001 and stays fixed.
    const struct {
        float value;
        std::string_view text;
        char decimalSeparator = '.';
    } rows[] = {
        {3, "3"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {std::sqrt(2.0f), "1.414214"},
        {0.1f + 0.2f, "0.3"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100, "100"},
        {123.456f, "123.456"},
        {0.1234567f, "0.1234567"},
        {1234567, "1234567"},
        {9999999, "9999999"},
        {10000000, "1E+07"},
        {12345678, "1.234568E+07"},
        {1e10f, "1E+10"},
        {-1e10f, "-1E+10"},
        {3.40282347e38f, "3.402823E+38"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {0.00001f, "1E-05"},
        {0.000099999999f, "0.0001"},
        {1.4e-45f, "1.401298E-45"},
        {1.5f, "1,5", ','},
        {1.5e-7f, "1,5E-07", ','},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatResult(row.value, row.decimalSeparator), row.text);
    }
}

} // namespace
} // namespace brindlecot
