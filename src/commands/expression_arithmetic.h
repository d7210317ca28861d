#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brindlecot {

// The values of the expression evaluator: operators, functions and the
// constant conversion. Every function here throws EvaluationError on failure.

// How loosely a binary operator binds (a lower level binds more loosely);
// 0 for a character that is no operator.
int OperatorLevel(char c);

// Operators whose left operand is evaluated before the right one and whose
// operands are whole numbers: \ and %.
bool IsWholeNumberOperator(char op);

// ^ * / + -: computed in double precision and rounded to single precision.
float ApplyOperator(char op, float left, float right);

// Rounds half to even to a 32-bit whole number; Overflow outside that range.
std::int32_t RoundToWholeNumber(float value);

// \ (quotient truncated toward zero) and % (remainder with the left operand's
// sign).
float ApplyWholeNumberOperator(char op, std::int32_t left, std::int32_t right);

enum class ExpressionFunction { Sine, Cosine, Tangent, SquareRoot };

// The function named by the first four characters of a text ("sin(", "COS("),
// compared ignoring ASCII case.
std::optional<ExpressionFunction> FunctionNamed(std::string_view firstFour);

float ApplyFunction(ExpressionFunction function, float argument);

// Converts a whole constant. Type mismatch for a text that is no number,
// Overflow for one beyond single precision.
float ConvertConstant(std::string_view text, char decimalSeparator);

} // namespace brindlecot
