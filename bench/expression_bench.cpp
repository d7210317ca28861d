/*
 * Times the expression evaluator on one short formula and on five texts of about 32,767
 * characters, each built by Repeat, that push a single kind of nesting or chaining to its limit,
 * plus the formatting of one float result. Evaluate runs the benchmark loop and reports throughput
 * as characters of expression per second.
 */
#include "commands/expression.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

// Builds the text by appending `piece` `count` times; a count of zero gives an empty string.
std::string Repeat(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

void Evaluate(benchmark::State& state, const std::string& expression) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(brindlecot::EvaluateExpr(expression));
    }
    // Bytes are counted as characters of expression times iterations, so texts of different
    // lengths compare per character.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(expression.size()));
}

void BM_EvaluateShort(benchmark::State& state) {
    Evaluate(state, "(2+3)*4-sqr(16)/2^2");
}
BENCHMARK(BM_EvaluateShort);

// The longest text allowed: 16,384 ones and 16,383 plus signs.
void BM_EvaluateLongestAdditionChain(benchmark::State& state) {
    // 16,383 copies of "1+" plus the last "1" make 32,767 characters.
    Evaluate(state, Repeat("1+", 16383) + "1");
}
BENCHMARK(BM_EvaluateLongestAdditionChain)->Unit(benchmark::kMicrosecond);

void BM_EvaluateNestedParentheses(benchmark::State& state) {
    // 16,383 opening and 16,383 closing parentheses around one "1" also make 32,767 characters,
    // all of it nesting depth.
    Evaluate(state, Repeat("(", 16383) + "1" + Repeat(")", 16383));
}
BENCHMARK(BM_EvaluateNestedParentheses)->Unit(benchmark::kMicrosecond);

void BM_EvaluateNestedRightOperands(benchmark::State& state) {
    // Each "1-(" opens a right operand inside the last: 8,191 × 3 + 1 + 8,191 gives 32,765
    // characters.
    Evaluate(state, Repeat("1-(", 8191) + "0" + Repeat(")", 8191));
}
BENCHMARK(BM_EvaluateNestedRightOperands)->Unit(benchmark::kMicrosecond);

void BM_EvaluateSigns(benchmark::State& state) {
    // 32,766 signs before one "1" make 32,767 characters.
    Evaluate(state, Repeat("-", 32766) + "1");
}
BENCHMARK(BM_EvaluateSigns)->Unit(benchmark::kMicrosecond);

void BM_EvaluateNestedFunctions(benchmark::State& state) {
    // 6,553 × 4 + 1 + 6,553 gives 32,766 characters of nested calls.
    Evaluate(state, Repeat("sin(", 6553) + "1" + Repeat(")", 6553));
}
BENCHMARK(BM_EvaluateNestedFunctions)->Unit(benchmark::kMicrosecond);

void BM_FormatResult(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(brindlecot::FormatResult(1.41421354f));
    }
}
BENCHMARK(BM_FormatResult);

} // namespace
