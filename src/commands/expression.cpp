#include "commands/expression.h"

#include "commands/expression_arithmetic.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using namespace expression_errors;

// Positions and lengths are 16-bit signed whole numbers.
constexpr std::size_t kMaxLength = 32767;

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void ThrowTooManyClosing(std::string_view expression) {
    throw EvaluationError(kTooManyClosingParentheses,
                          "Too many )s in '" + std::string(expression) + "'");
}

[[noreturn]] void ThrowMissingClosing(std::string_view expression) {
    throw EvaluationError(kMissingClosingParenthesis,
                          "Missing ) in '" + std::string(expression) + "'");
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// Evaluates one whole expression the way recursive splitting would, without
// recursing: the text is scanned once for parentheses and signs, and every
// sub-expression becomes a task on a heap-held stack, pushed so that tasks
// run in the order recursive calls would make them.
//
// Two facts keep it linear. A text free of operators at its own depth stays
// free of them once a leading sign is dropped, so signs are peeled without
// rescanning. And splitting at the rightmost loosest operator leaves a left
// part whose split is the next such operator to the left, so a whole chain of
// them is split from one scan. Scans step over parenthesised groups through
// their matched closing parenthesis.
class Evaluation {
public:
    Evaluation(std::string_view text, char decimalSeparator);

    float Run();

private:
    enum class Step : std::uint8_t {
        Evaluate,
        Combine,
        CombineWholeNumbers,
        RoundToWholeNumber,
        Negate,
        ApplyFunction,
    };
    // Evaluate: the text from begin to end. Combine, CombineWholeNumbers: the
    // operator at begin. ApplyFunction: the function in begin.
    struct Task {
        Step step;
        int begin = 0;
        int end = 0;
    };

    void Perform(const Task& task);
    void Expand(int begin, int end);
    bool FindSplits(int begin, int end);
    void PushChain(int begin, int end);
    void PushWholeNumberChain(int begin, int end);
    std::optional<ExpressionFunction> FunctionCall(int begin, int end) const;
    void Trim(int& begin, int& end) const;
    std::string_view Trimmed(int begin, int end) const;
    float Convert(int begin, int end) const;
    double Pop();

    std::string_view text_;
    char decimalSeparator_;
    std::vector<int> closingOf_;   // for each "(", where its ")" is
    std::vector<bool> binarySign_; // "+" or "-" that follows an operand
    std::vector<int> splits_;      // operator positions found by the last scan
    std::vector<Task> tasks_;
    std::vector<double> values_; // single-precision or whole numbers
};

// The first ")" without an opening one, or an opening one left unclosed, fails
// the whole text. A sign splits only behind an operand or ")": what the
// scan's expect-operand flag holds, whichever sub-expression is scanned.
Evaluation::Evaluation(std::string_view text, char decimalSeparator)
    : text_(text), decimalSeparator_(decimalSeparator), closingOf_(text.size(), -1),
      binarySign_(text.size(), false) {
    std::vector<int> open;
    char previous = '(';
    for (int i = 0; i < static_cast<int>(text_.size()); ++i) {
        const char c = text_[i];
        if (c == '(') {
            open.push_back(i);
        } else if (c == ')') {
            if (open.empty()) {
                ThrowTooManyClosing(text_);
            }
            closingOf_[open.back()] = i;
            open.pop_back();
        } else if (IsSign(c)) {
            binarySign_[i] = previous != '(' && OperatorLevel(previous) == 0;
        }
        if (c != ' ') {
            previous = c;
        }
    }
    if (!open.empty()) {
        ThrowMissingClosing(text_);
    }
}

float Evaluation::Run() {
    tasks_.push_back({Step::Evaluate, 0, static_cast<int>(text_.size())});
    while (!tasks_.empty()) {
        const Task task = tasks_.back();
        tasks_.pop_back();
        Perform(task);
    }
    return static_cast<float>(values_.back());
}

double Evaluation::Pop() {
    const double value = values_.back();
    values_.pop_back();
    return value;
}

void Evaluation::Perform(const Task& task) {
    switch (task.step) {
    case Step::Evaluate:
        Expand(task.begin, task.end);
        break;
    case Step::Combine: {
        const auto left = static_cast<float>(Pop());
        const auto right = static_cast<float>(Pop());
        values_.push_back(ApplyOperator(text_[task.begin], left, right));
        break;
    }
    case Step::CombineWholeNumbers: {
        const auto right = static_cast<std::int32_t>(Pop());
        const auto left = static_cast<std::int32_t>(Pop());
        values_.push_back(ApplyWholeNumberOperator(text_[task.begin], left, right));
        break;
    }
    case Step::RoundToWholeNumber:
        values_.back() = brindlecot::RoundToWholeNumber(static_cast<float>(values_.back()));
        break;
    case Step::Negate:
        values_.back() = -static_cast<float>(values_.back());
        break;
    case Step::ApplyFunction:
        values_.back() = brindlecot::ApplyFunction(static_cast<ExpressionFunction>(task.begin),
                                                   static_cast<float>(values_.back()));
        break;
    }
}

// One sub-expression whose parentheses balance. Its value, or the tasks that
// will make it, go on top of the stacks; what wraps it (signs, functions)
// goes beneath as tasks that run once it is done.
void Evaluation::Expand(int begin, int end) {
    bool mayHaveSplit = true;
    for (;;) {
        Trim(begin, end);
        if (begin == end) {
            values_.push_back(0.0);
            return;
        }
        if (mayHaveSplit && FindSplits(begin, end)) {
            if (IsWholeNumberOperator(text_[splits_.front()])) {
                PushWholeNumberChain(begin, end);
            } else {
                PushChain(begin, end);
            }
            return;
        }
        const char first = text_[begin];
        const char last = text_[end - 1];
        if (first == '(' && last == ')') {
            // Stripping a pair that does not enclose the whole text leaves a
            // text whose first unmatched ")" is the one closing this "(".
            if (closingOf_[begin] != end - 1) {
                ThrowTooManyClosing(Trimmed(begin + 1, end - 1));
            }
            ++begin;
            --end;
            mayHaveSplit = true;
        } else if (IsSign(first)) {
            if (first == '-') {
                tasks_.push_back({Step::Negate});
            }
            ++begin;
            mayHaveSplit = false;
        } else if (const auto function = FunctionCall(begin, end)) {
            if (closingOf_[begin + 3] != end - 1) {
                ThrowTooManyClosing(Trimmed(begin + 4, end - 1));
            }
            tasks_.push_back({Step::ApplyFunction, static_cast<int>(*function)});
            begin += 4;
            --end;
            mayHaveSplit = true;
        } else {
            values_.push_back(Convert(begin, end));
            return;
        }
    }
}

// Collects the operators of the loosest level outside parentheses, left to
// right; false when there are none.
bool Evaluation::FindSplits(int begin, int end) {
    splits_.clear();
    int splitLevel = 11;
    for (int i = begin; i < end; ++i) {
        const char c = text_[i];
        if (c == '(') {
            i = closingOf_[i];
            continue;
        }
        const int level = OperatorLevel(c);
        if (level == 0 || (IsSign(c) && !binarySign_[i])) {
            continue;
        }
        if (level < splitLevel) {
            splitLevel = level;
            splits_.clear();
        }
        if (level == splitLevel) {
            splits_.push_back(i);
        }
    }
    return !splits_.empty();
}

// a0 op1 a1 ... opk ak, right operand first: ak, then a(k-1) down to a0, then
// the operators from the left.
void Evaluation::PushChain(int begin, int end) {
    for (auto op = splits_.rbegin(); op != splits_.rend(); ++op) {
        tasks_.push_back({Step::Combine, *op});
    }
    int operandBegin = begin;
    for (const int op : splits_) {
        tasks_.push_back({Step::Evaluate, operandBegin, op});
        operandBegin = op + 1;
    }
    tasks_.push_back({Step::Evaluate, operandBegin, end});
}

// a0 op1 a1 ... opk ak, left operand first, each rounded as soon as it is
// known: a0, round, a1, round, op1, round, a2, round, op2, ...
void Evaluation::PushWholeNumberChain(int begin, int end) {
    int operandEnd = end;
    for (auto op = splits_.rbegin(); op != splits_.rend(); ++op) {
        tasks_.push_back({Step::CombineWholeNumbers, *op});
        tasks_.push_back({Step::RoundToWholeNumber});
        tasks_.push_back({Step::Evaluate, *op + 1, operandEnd});
        tasks_.push_back({Step::RoundToWholeNumber});
        operandEnd = *op;
    }
    tasks_.push_back({Step::Evaluate, begin, operandEnd});
}

// "sin(" and the like, more than five characters in all, ending in ")".
std::optional<ExpressionFunction> Evaluation::FunctionCall(int begin, int end) const {
    if (end - begin <= 5 || text_[end - 1] != ')') {
        return std::nullopt;
    }
    return FunctionNamed(text_.substr(begin, 4));
}

void Evaluation::Trim(int& begin, int& end) const {
    while (begin < end && text_[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text_[end - 1] == ' ') {
        --end;
    }
}

std::string_view Evaluation::Trimmed(int begin, int end) const {
    Trim(begin, end);
    return text_.substr(begin, end - begin);
}

float Evaluation::Convert(int begin, int end) const {
    const std::string_view constant = text_.substr(begin, end - begin);
    try {
        return ConvertConstant(constant, decimalSeparator_);
    } catch (const EvaluationError& error) {
        throw EvaluationError(error.number(),
                              "Error evaluating '" + std::string(constant) + "' as a constant.");
    }
}

} // namespace

float EvaluateExpr(std::string_view expression, char decimalSeparator) {
    const std::string_view text = TrimSpaces(expression);
    if (text.size() > kMaxLength) {
        throw EvaluationError(kOverflow, "Overflow");
    }
    if (text.empty()) {
        return 0.0f;
    }
    return Evaluation(text, decimalSeparator).Run();
}

} // namespace brindlecot
