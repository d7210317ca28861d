// Any text: EvaluateExpr gives a finite value or an EvaluationError and
// nothing else, and on texts short enough to recurse over it agrees with
// plain recursion, value for value and error for error.

#include "commands/expression.h"

#include "support/recursive_expression.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Deep enough for every construct, shallow enough that recursing is safe.
constexpr std::size_t kLongestCompared = 256;

struct Outcome {
    std::optional<std::uint32_t> valueBits;
    std::int32_t number = 0;
    std::string description;

    bool operator==(const Outcome&) const = default;
};

template <typename Evaluate>
Outcome Run(Evaluate evaluate) {
    try {
        const float value = evaluate();
        if (!std::isfinite(value)) {
            std::abort();
        }
        return {std::bit_cast<std::uint32_t>(value), 0, {}};
    } catch (const brindlecot::EvaluationError& error) {
        return {std::nullopt, error.number(), error.what()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {'.', ','}) {
        const Outcome outcome = Run([&] { return brindlecot::EvaluateExpr(text, separator); });
        if (outcome.valueBits) {
            brindlecot::FormatResult(std::bit_cast<float>(*outcome.valueBits), separator);
        }
        if (size <= kLongestCompared &&
            !(outcome ==
              Run([&] { return brindlecot::test_support::RecursiveEvaluate(text, separator); }))) {
            std::abort();
        }
    }
    return 0;
}
