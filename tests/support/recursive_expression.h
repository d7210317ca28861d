/*
 * Each call looks at the trimmed text once. A top-level binary operator splits it into two
 * recursive calls. Otherwise, enclosing parentheses, a leading sign or a four-character function
 * prefix with its argument is peeled off. Whatever remains is parsed as a constant.
 */
#pragma once

// The expression evaluator written as plain recursion over the text, step by
// step: trim, scan once for the loosest rightmost operator, split and call
// itself. It is the oracle that EvaluateExpr's stack-free evaluation must
// match, value for value and error for error. Its depth grows with the text,
// so it is only for short texts.

#include "commands/expression.h"
#include "commands/expression_arithmetic.h"

#include <string>
#include <string_view>

namespace brindlecot::test_support {

inline float RecursiveEvaluate(std::string_view expression, char decimalSeparator = '.') {
    using namespace expression_errors;
    const auto first = expression.find_first_not_of(' ');
    const std::string_view text =
        first == std::string_view::npos
            ? std::string_view()
            : expression.substr(first, expression.find_last_not_of(' ') - first + 1);
    if (text.size() > 32767) {
        throw EvaluationError(kOverflow, "Overflow");
    }
    const auto n = text.size();
    if (n == 0) {
        return 0;
    }
    int depth = 0;
    bool expectOperand = true;
    // 11 means no split point yet; a lower level is a looser operator, so the scan keeps the
    // lowest level seen.
    int splitLevel = 11;
    std::size_t splitPosition = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        bool next = false;
        if (c == ' ') {
            next = expectOperand;
        } else if (c == '(') {
            ++depth;
            next = true;
        } else if (c == ')') {
            if (--depth < 0) {
                throw EvaluationError(kTooManyClosingParentheses,
                                      "Too many )s in '" + std::string(text) + "'");
            }
        } else if (depth == 0 && OperatorLevel(c) != 0) {
            next = true;
            // A + or - where an operand is expected is a sign, never a split point: in '2*-3' the
            // minus follows '*', so the split falls at '*'.
            const bool sign = (c == '+' || c == '-') && expectOperand;
            // With <=, a later operator of equal level wins, so '8-2-1' splits at the second minus
            // and gives (8-2)-1 = 5.
            if (!sign && OperatorLevel(c) <= splitLevel) {
                splitLevel = OperatorLevel(c);
                splitPosition = i;
            }
        }
        expectOperand = next;
    }
    if (depth != 0) {
        throw EvaluationError(kMissingClosingParenthesis,
                              "Missing ) in '" + std::string(text) + "'");
    }
    if (splitLevel < 11) {
        const char op = text[splitPosition];
        const auto left = text.substr(0, splitPosition);
        const auto right = text.substr(splitPosition + 1);
        if (IsWholeNumberOperator(op)) {
            const auto l = RoundToWholeNumber(RecursiveEvaluate(left, decimalSeparator));
            const auto r = RoundToWholeNumber(RecursiveEvaluate(right, decimalSeparator));
            return ApplyWholeNumberOperator(op, l, r);
        }
        // The right side is evaluated first, unlike the whole-number branch, so when both sides
        // fail it is the right side's error that is thrown.
        const float r = RecursiveEvaluate(right, decimalSeparator);
        const float l = RecursiveEvaluate(left, decimalSeparator);
        return ApplyOperator(op, l, r);
    }
    if (text.front() == '(' && text.back() == ')') {
        return RecursiveEvaluate(text.substr(1, n - 2), decimalSeparator);
    }
    if (text.front() == '-') {
        return -RecursiveEvaluate(text.substr(1), decimalSeparator);
    }
    if (text.front() == '+') {
        return RecursiveEvaluate(text.substr(1), decimalSeparator);
    }
    // The first four characters are looked up as a function name and the text up to the final ')'
    // is its argument; n > 5 keeps that argument at least one character long.
    if (n > 5 && text.back() == ')') {
        if (const auto function = FunctionNamed(text.substr(0, 4))) {
            return ApplyFunction(*function,
                                 RecursiveEvaluate(text.substr(4, n - 5), decimalSeparator));
        }
    }
    try {
        return ConvertConstant(text, decimalSeparator);
    } catch (const EvaluationError& error) {
        // Keeps the converter's error number but replaces its message with one quoting the trimmed
        // text.
        throw EvaluationError(error.number(),
                              "Error evaluating '" + std::string(text) + "' as a constant.");
    }
}

} // namespace brindlecot::test_support
